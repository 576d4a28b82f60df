// Where a formatted text goes: into a string, or only measured (a first pass that learns its
// length before anything is made).
#pragma once

#include <string>
#include <string_view>

namespace cave::qs {

struct TqsTextOutput {
    std::string* text = nullptr; // nullptr: measured only
    size_t length = 0;

    void add(std::string_view s)
    {
        length += s.size();
        if (text)
            text->append(s);
    }
    void add(char c)
    {
        ++length;
        if (text)
            text->push_back(c);
    }
};

} // namespace cave::qs
