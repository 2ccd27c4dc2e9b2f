// Helpers shared by the core tests.
#pragma once

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>

#include "core/date.h"

namespace loan::testing {

// Gives the core tests exact ways to compare numbers, random calendar dates and a fake for the
// controls around a recalculation. A test fills the fake's method, edits and checked inputs, hands
// its Io() to the code under test, and then looks at what was kept. Reads are answered from those
// inputs; writes change plain containers that stand for the stored values, the payment list, the
// summary and the comparison table. The calls also go to a single log, so a test can check their
// order across the different roles. Comparing bit patterns tells 0.0 from -0.0, which == on
// doubles can't do.
inline std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// The value to twelve significant digits, as "%.12g" prints it.
inline std::string Sig12(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 12);
    // to_chars writes no terminating zero, so the end of the text comes from result.ptr. Twelve
    // digits with sign, point and exponent stay far below 64 characters.
    return std::string(buffer, result.ptr);
}

// A day of the calendar in the years given: a year, a month and a day of it, each drawn evenly.
inline Date RandomDate(std::mt19937& random, int firstYear = kFirstYear, int lastYear = kLastYear) {
    // Braces evaluate their parts from left to right, so the year is drawn before the month and a
    // seed gives the same sequence on each run. Day 1 only holds the place until the month's
    // length is known.
    Date d{std::uniform_int_distribution<int>(firstYear, lastYear)(random),
           std::uniform_int_distribution<int>(1, 12)(random), 1};
    d.day = std::uniform_int_distribution<int>(1, DaysInMonth(d.year, d.month))(random);
    return d;
}

}  // namespace loan::testing

#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "core/comparison.h"
#include "core/recalculate.h"

namespace loan::testing {

struct Cell {
    std::string text;
    Colour textColour = kDefaultColour;
    Colour backColour = kDefaultColour;
};

// Stands in for every control the recalculation talks to: answers from the
// texts and check states it was given, keeps what it is told, and writes every
// call, in order, to one log.
class Recorder : public InputSource,
                 public SettingsWriter,
                 public PaymentBox,
                 public SummaryView,
                 public ComparisonList {
public:
    RepaymentMethod method = RepaymentMethod::EqualPrincipal;
    std::map<Input, std::string> edits;
    std::set<Input> checked;

    // Mutable because GetRowCount is const and still has to log its call.
    mutable std::vector<std::string> log;
    std::map<std::string, std::string> stored;
    std::vector<std::string> entries;
    int selected = -1;
    std::string summary;
    std::vector<std::vector<Cell>> rows;

    // One object fills all five roles, which is what puts the calls of different controls into one
    // common order.
    RecalcIo Io() { return RecalcIo{*this, *this, *this, *this, *this}; }

    // Leaves out the colours, so a table can be compared with plain texts. Each row must hold
    // three cells, as those made by AddRow do.
    std::vector<std::array<std::string, 3>> RowTexts() const {
        std::vector<std::array<std::string, 3>> texts;
        for (const auto& row : rows) {
            texts.push_back({row[0].text, row[1].text, row[2].text});
        }
        return texts;
    }

    RepaymentMethod GetMethod() override {
        log.push_back("GetMethod");
        return method;
    }
    std::string GetText(Input input) override {
        log.push_back(std::string("GetText(") + StoredName(input) + ")");
        // An input the test never set reads as empty text; the lookup also adds it to edits.
        return edits[input];
    }
    bool IsChecked(Input input) override {
        log.push_back(std::string("IsChecked(") + StoredName(input) + ")");
        return checked.count(input) != 0;
    }
    void WriteValue(const char* name, const std::string& text) override {
        log.push_back(std::string("WriteValue(") + name + "," + text + ")");
        // Keeps just the last text written under a name; earlier writes can be seen in the log.
        stored[name] = text;
    }
    int GetCount() override {
        log.push_back("GetCount");
        return static_cast<int>(entries.size());
    }
    void DeleteString(int index) override {
        log.push_back("DeleteString(" + std::to_string(index) + ")");
        // An index out of range is logged but removes nothing. Deleting an entry moves the later
        // ones down by one and leaves selected as it was.
        if (index >= 0 && index < static_cast<int>(entries.size())) {
            entries.erase(entries.begin() + index);
        }
    }
    void Empty() override {
        log.push_back("Empty");
        entries.clear();
    }
    void AddString(const std::string& text) override {
        log.push_back("AddString(" + text + ")");
        entries.push_back(text);
    }
    void SetCurSel(int index) override {
        log.push_back("SetCurSel(" + std::to_string(index) + ")");
        selected = index;
    }
    void SetText(const std::string& text) override {
        log.push_back("SetText(" + text + ")");
        summary = text;
    }
    int GetRowCount() const override {
        log.push_back("GetRowCount");
        return static_cast<int>(rows.size());
    }
    bool DeleteAllRows() override {
        log.push_back("DeleteAllRows");
        rows.clear();
        return true;
    }
    int AddRow(const std::vector<std::string>& texts) override {
        std::string call = "AddRow(";
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The separator goes before each text but the first: "5", "-" and "5,3375.00" are
            // logged as AddRow(5|-|5,3375.00).
            call += (i ? "|" : "") + texts[i];
        }
        log.push_back(call + ")");
        // A row has three cells however many texts arrive: missing ones stay empty in the default
        // colours, and extra ones show up in the log alone.
        std::vector<Cell> row(3);
        for (std::size_t i = 0; i < texts.size() && i < row.size(); ++i) {
            row[i].text = texts[i];
        }
        rows.push_back(row);
        return static_cast<int>(rows.size()) - 1;
    }
    bool SetCellText(int row, int column, const std::string& text) override {
        log.push_back("SetCellText(" + std::to_string(row) + "," + std::to_string(column) + "," + text + ")");
        // The call is already logged here, so an attempt on a cell that doesn't exist can still be
        // seen by the test.
        if (!Valid(row, column)) {
            return false;
        }
        rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].text = text;
        return true;
    }
    void SetCellColors(int row, int column, Colour text, Colour back) override {
        char call[80];
        // Colours are logged as eight hex digits, padded with zeros, so expected log lines must be
        // written the same way.
        std::snprintf(call, sizeof call, "SetCellColors(%d,%d,%08X,%08X)", row, column, static_cast<unsigned>(text),
                      static_cast<unsigned>(back));
        log.push_back(call);
        if (Valid(row, column)) {
            Cell& cell = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            cell.textColour = text;
            cell.backColour = back;
        }
    }

private:
    // Checks the signs before the callers cast to size_t, where a negative index would turn into a
    // huge one. The limit of 3 matches the row width in AddRow.
    bool Valid(int row, int column) const {
        return row >= 0 && row < static_cast<int>(rows.size()) && column >= 0 && column < 3;
    }
};

}  // namespace loan::testing
