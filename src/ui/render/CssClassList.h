#pragma once

#include "ui/render/CssClass.h"

#include <boost/container/small_vector.hpp>
#include <string>

namespace qb::ui {

// The classes of one element, in the order they were first added, each once: whether an
// element has a class is a comparison of values, never a search in its text.
class CssClassList {
public:
    void add(CssClass c) {
        if (!has(c))
            m_classes.push_back(c);
    }
    bool has(CssClass c) const {
        for (CssClass const own : m_classes) {
            if (own == c)
                return true;
        }
        return false;
    }
    bool empty() const { return m_classes.empty(); }
    void clear() { m_classes.clear(); }

    // Calls `f` with each class, in order.
    template <typename F>
    void forEach(F&& f) const {
        for (CssClass const c : m_classes)
            f(c);
    }
    // The value of the element's class attribute: the names, separated by spaces.
    void appendNames(std::string& out) const {
        for (size_t i = 0; i < m_classes.size(); ++i) {
            if (i)
                out += ' ';
            out += cssName(m_classes[i]);
        }
    }

private:
    // Few elements carry more than a handful.
    boost::container::small_vector<CssClass, 6> m_classes;
};

} // namespace qb::ui
