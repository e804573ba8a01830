#pragma once

#include "lessons/browse/IndexPages.h"
#include "ui/View.h"

#include <string>
#include <vector>

namespace qb {

class AppModel;

// A subject's first page: one card per entry with its badge or icon, title, subtitle and, where
// the entry's route lists lessons, how many are done. A card opens its route.
struct IndexScreen {
    AppModel* vm;
    std::string title;
    std::string subtitle;
    std::vector<IndexEntry> entries;

    ui::Node body(ui::ViewContext& context) const;

    // Cards badged 1, 2, 3 … from (title key, subtitle key, route) items, in the model's
    // language.
    static std::vector<IndexEntry> years(const AppModel& vm, const std::vector<IndexItem>& items);
};

// One of the fixed index pages, built from the content in the current language each time.
template <SubjectIndex Page>
struct SubjectIndexScreen {
    AppModel* vm;

    ui::Node body(ui::ViewContext& context) const;
};

using NetYearsScreen = SubjectIndexScreen<SubjectIndex::net>;
using HwYearsScreen = SubjectIndexScreen<SubjectIndex::hw>;
using OnYearsScreen = SubjectIndexScreen<SubjectIndex::on>;
using LitYearsScreen = SubjectIndexScreen<SubjectIndex::lit>;
using MatYearsScreen = SubjectIndexScreen<SubjectIndex::mat>;
using CsYearsScreen = SubjectIndexScreen<SubjectIndex::cs>;
using SwYearsScreen = SubjectIndexScreen<SubjectIndex::sw>;
using PgYearsScreen = SubjectIndexScreen<SubjectIndex::pg>;
using TgYearsScreen = SubjectIndexScreen<SubjectIndex::tg>;
using FyzYearsScreen = SubjectIndexScreen<SubjectIndex::fyz>;
using EnYearsScreen = SubjectIndexScreen<SubjectIndex::en>;
using DeHomeScreen = SubjectIndexScreen<SubjectIndex::deHome>;
using SciMapScreen = SubjectIndexScreen<SubjectIndex::sciMap>;
using CzechMapScreen = SubjectIndexScreen<SubjectIndex::czechMap>;

// The years of a content course; nothing when the content has no course with that code.
struct CourseYearsScreen {
    AppModel* vm;
    std::string code;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
