/*
 * Maps routes to the subject they belong to and checks only the key of the result. Several route
 * families share one subject, such as the three net routes that all give "wifi", while course
 * routes carry their key as an argument and succeed only if the subject table has it. General
 * pages give no subject.
 */
#include "theme/RouteSubject.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(RouteSubject, TheFirstRouteOfTheStackDecides) {
    struct Case {
        Route route;
        const char* key; // nullptr: no subject
    } cases[] = {
        {Route::netYears(), "wifi"},
        {Route::netEx(12), "wifi"},
        {Route::net3Lesson(4), "wifi"},
        {Route::hw2Ex(1), "chip"},
        {Route::onMap(), "people"},
        {Route::enYears(), "uk"},
        {Route::sciMap(), "flask"},
        {Route::matYears(), "function"},
        {Route::fyz4Map(), "bolt"},
        {Route::tgMap(), "ruler"},
        {Route::pg2Ex(3), "brush"},
        {Route::swLesson(2), "apps"},
        {Route::cs4Lesson(1), "code"},
        {Route::deHome(), "de"},
        {Route::roadmap(), "de"},
        {Route::czechMap(), "cz"},
        {Route::litYears(), "cz"},
        {Route::mluvEx(5), "cz"},
        {Route::book("babicka"), "cz"},
        {Route::bookPlot("x"), "cz"},
        {Route::courseYears("eko"), "eko"},
        {Route::courseEx("eko", 2, 7), "eko"},
        {Route::courseLesson("it9", 1, 1), nullptr}, // a course key outside the table
        {Route::courseYears("EKO"), nullptr},
        {Route::welcome(), nullptr},
        {Route::subjects(), nullptr},
        {Route::stats(), nullptr},
        {Route::mistakes(), nullptr},
        {Route::videos(), nullptr},
        {Route::exam(), nullptr},
        {Route::exam("wifi"), nullptr},
    };
    // The page name is added to each message because the rows have no label of their own.
    for (const Case& c : cases) {
        auto subject = routeSubject(c.route);
        if (c.key) {
            // Stops before the dereference below, since reading the key of an empty result is
            // undefined. The remaining rows are then not run.
            ASSERT_TRUE(subject) << c.route.page();
            EXPECT_EQ(subject->key, c.key) << c.route.page();
        } else {
            EXPECT_FALSE(subject) << c.route.page();
        }
    }
}

} // namespace
} // namespace qb
