/*
 * Checks how prepayments, rate changes and lists of LPR values are read from text and written
 * back. Tables give a text, the expected error, the parsed value and the one form it is written
 * in; good rows are parsed, written and parsed again, so reader and writer must agree. An event
 * may carry a date instead of a month: the date then travels in a separate optional beside the
 * event, whose month is 0. Stored lists join events with semicolons and drop entries that do not
 * read, where the parsers of single events report an error.
 */
#include "core/event_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace loan {
namespace {

constexpr auto kShorten = PrepaymentFollow::ShortenTerm;
constexpr auto kLower = PrepaymentFollow::LowerPayment;
constexpr auto kFund = LoanPart::Fund;
constexpr auto kCommercial = LoanPart::Commercial;
constexpr auto kNone = EventTextError::None;

// A prepayment is a month, an amount or "all", then up to two words in either order. Writing puts
// them in a fixed order, so "60:all:fund:lower" comes back as "60:all:lower:fund". A missing
// follow word is read as shorten and written out, while a missing loan part stays empty and is not
// written.
TEST(EventFormatTest, Prepayments) {
    struct Case {
        const char* text;
        // The number of fields counts before their content: "12:100:lower:fund:x" is a Fields
        // error, not a Word error. Two words of the same kind are Repeated even when they differ,
        // as in "lower:shorten"; the last one does not win.
        EventTextError error;
        // With "all" the flag is true and the amount stays 0.
        Prepayment parsed;
        const char* written;  // the text the parsed event is written as
    };
    // Fills the bad rows only; the loop moves on before it would compare this value.
    const Prepayment unset{};
    // clang-format off
    const Case cases[] = {
        {"12:100000",                  kNone, {12, 100000, false, kShorten, {}},      "12:100000:shorten"},
        {"12:100000:lower",            kNone, {12, 100000, false, kLower, {}},        "12:100000:lower"},
        {"36:5e4:lower:fund",          kNone, {36, 50000, false, kLower, kFund},      "36:50000:lower:fund"},
        {"36:50000.5:commercial",      kNone, {36, 50000.5, false, kShorten, kCommercial}, "36:50000.5:shorten:commercial"},
        {"60:all",                     kNone, {60, 0, true, kShorten, {}},            "60:all:shorten"},
        {"60:all:fund:lower",          kNone, {60, 0, true, kLower, kFund},           "60:all:lower:fund"},
        {"12:ALL",                     kNone, {12, 0, true, kShorten, {}},            "12:all:shorten"},
        {"12:All:lower",               kNone, {12, 0, true, kLower, {}},              "12:all:lower"},
        {" 007 : 1. : shorten ",       kNone, {7, 1, false, kShorten, {}},            "7:1:shorten"},
        {"12:0",                       kNone, {12, 0, false, kShorten, {}},           "12:0:shorten"},
        {"12",                         EventTextError::Fields,   unset, ""},
        {"12:",                        EventTextError::Fields,   unset, ""},
        {":100",                       EventTextError::Fields,   unset, ""},
        {"12:100:lower:fund:x",        EventTextError::Fields,   unset, ""},
        {"12:100::fund",               EventTextError::Fields,   unset, ""},
        {"0:100",                      EventTextError::Month,    unset, ""},
        {"-1:100",                     EventTextError::Month,    unset, ""},
        {"1.5:100",                    EventTextError::Month,    unset, ""},
        {"1234567890:100",             EventTextError::Month,    unset, ""},
        {"12:-5",                      EventTextError::Amount,   unset, ""},
        {"12:1e999",                   EventTextError::Amount,   unset, ""},
        {"12:inf",                     EventTextError::Amount,   unset, ""},
        {"12:nan",                     EventTextError::Amount,   unset, ""},
        {"12:0x10",                    EventTextError::Amount,   unset, ""},
        {"12:10万",                    EventTextError::Amount,   unset, ""},
        {"12:.5",                      EventTextError::Amount,   unset, ""},
        {"12:al",                      EventTextError::Amount,   unset, ""},
        {"12:alle",                    EventTextError::Amount,   unset, ""},
        {"12:100:faster",              EventTextError::Word,     unset, ""},
        {"12:100:lower:shorten",       EventTextError::Repeated, unset, ""},
        {"12:100:fund:fund",           EventTextError::Repeated, unset, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Prepayment parsed;
        // No row has month 99, so the value shows whether a failed read wrote to the month.
        parsed.month = 99;
        EXPECT_EQ(ParsePrepayment(c.text, parsed), c.error);
        if (c.error != kNone) {
            EXPECT_EQ(parsed.month, 99) << "left alone";
            continue;
        }
        EXPECT_EQ(parsed, c.parsed);
        EXPECT_EQ(PrepaymentText(parsed), c.written);
        // The written text must give the same event again, including the defaults that the first
        // text left out.
        Prepayment again;
        EXPECT_EQ(ParsePrepayment(PrepaymentText(parsed), again), kNone);
        EXPECT_EQ(again, parsed);
    }
}

// A rate change without a loan part is read as commercial, where a prepayment leaves the part
// empty. Only one word may follow the rate, so "13:4.9:fund:fund" has too many fields and is not
// reported as Repeated. A rate of 0 is accepted, a negative one is not.
TEST(EventFormatTest, RateChangesAndLprLists) {
    struct Case {
        const char* text;
        EventTextError error;
        RateChange parsed;
        const char* written;
    };
    // clang-format off
    const Case cases[] = {
        {"13:4.9",            kNone, {13, 4.9, kCommercial}, "13:4.9:commercial"},
        {"13:2.85:fund",      kNone, {13, 2.85, kFund},      "13:2.85:fund"},
        {"1:0",               kNone, {1, 0, kCommercial},    "1:0:commercial"},
        {"13:-0.1",           EventTextError::Rate,     {}, ""},
        {"13:4.9%",           EventTextError::Rate,     {}, ""},
        {"13:4.9:lower",      EventTextError::Word,     {}, ""},
        {"13:4.9:fund:fund",  EventTextError::Fields,   {}, ""},
        {"x:4.9",             EventTextError::Month,    {}, ""},
        {"13",                EventTextError::Fields,   {}, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RateChange parsed;
        EXPECT_EQ(ParseRateChange(c.text, parsed), c.error);
        if (c.error == kNone) {
            EXPECT_EQ(parsed, c.parsed);
            EXPECT_EQ(RateChangeText(parsed), c.written);
            RateChange again;
            EXPECT_EQ(ParseRateChange(RateChangeText(parsed), again), kNone);
            EXPECT_EQ(again, parsed);
        }
    }

    std::vector<double> lpr;
    EXPECT_EQ(ParseLprList("4.65, 4.30,3.95", lpr), kNone);
    EXPECT_EQ(lpr, (std::vector<double>{4.65, 4.3, 3.95}));
    EXPECT_EQ(LprListText(lpr), "4.65,4.3,3.95");
    // An empty text is an error here, not an empty list. The failed reads in both loops must leave
    // the three values read above in place, which the size check after them confirms.
    for (const char* bad : {"", "4.65,,3.95", "4.65,"}) {
        EXPECT_EQ(ParseLprList(bad, lpr), EventTextError::Fields) << bad;
    }
    // Only commas separate the values, so "4.65;4.3" is a single item that is no number.
    for (const char* bad : {"4.65,-1", "4.65;4.3"}) {
        EXPECT_EQ(ParseLprList(bad, lpr), EventTextError::Rate) << bad;
    }
    EXPECT_EQ(lpr.size(), 3u) << "left alone";
}

TEST(EventFormatTest, ADateStandsInPlaceOfTheMonth) {
    struct Case {
        const char* text;
        // In these rows digits followed by a hyphen fail as Date, even "12-3", while "-1" and
        // "today" fail as Month.
        EventTextError error;
        // 0 for a dated event. Since 0 is no valid month in a text, it cannot be mistaken for one
        // that was read.
        int month;
        std::optional<Date> date;
        const char* written;
    };
    // clang-format off
    const Case cases[] = {
        {"2028-06-20:100000:lower",     kNone, 0,  Date{2028, 6, 20}, "2028-06-20:100000:lower"},
        {" 2028-02-29 : all : fund",    kNone, 0,  Date{2028, 2, 29}, "2028-02-29:all:shorten:fund"},
        {"12:100000",                   kNone, 12, std::nullopt,      "12:100000:shorten"},
        {"2027-02-30:100000",           EventTextError::Date,   0, {}, ""},
        {"0000-01-01:100000",           EventTextError::Date,   0, {}, ""},
        {"2027-1-5:100000",             EventTextError::Date,   0, {}, ""},
        {"2027-01-05-1:100000",         EventTextError::Date,   0, {}, ""},
        {"12-3:100000",                 EventTextError::Date,   0, {}, ""},
        {"-1:100000",                   EventTextError::Month,  0, {}, ""},
        {"today:100000",                EventTextError::Month,  0, {}, ""},
        {"2028-06-20",                  EventTextError::Fields, 0, {}, ""},
        {"2028-06-20:-1",               EventTextError::Amount, 0, {}, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Prepayment parsed;
        parsed.month = 99;
        // Starts with a value for two reasons: a failed read must leave it, and a text with a
        // month must clear it to nullopt.
        std::optional<Date> date = Date{1, 1, 1};
        EXPECT_EQ(ParsePrepayment(c.text, parsed, date), c.error);
        if (c.error != kNone) {
            EXPECT_EQ(parsed.month, 99) << "left alone";
            EXPECT_EQ(date, (Date{1, 1, 1})) << "left alone";
            continue;
        }
        EXPECT_EQ(parsed.month, c.month);
        EXPECT_EQ(date, c.date);
        EXPECT_EQ(PrepaymentText(parsed, date), c.written);
        Prepayment again;
        std::optional<Date> againDate;
        EXPECT_EQ(ParsePrepayment(PrepaymentText(parsed, date), again, againDate), kNone);
        EXPECT_EQ(again, parsed);
        EXPECT_EQ(againDate, date);
        // A reader of months alone takes no date for a month.
        Prepayment monthOnly;
        // Only good rows get here, so the row's date alone decides: the same text is refused with
        // Month if it has a date and read if it has a month.
        EXPECT_EQ(ParsePrepayment(c.text, monthOnly), c.date ? EventTextError::Month : kNone);
    }

    RateChange change;
    std::optional<Date> date;
    EXPECT_EQ(ParseRateChange("2029-01-01:3.95:fund", change, date), kNone);
    EXPECT_EQ(change, (RateChange{0, 3.95, kFund}));
    EXPECT_EQ(date, (Date{2029, 1, 1}));
    EXPECT_EQ(RateChangeText(change, date), "2029-01-01:3.95:fund");
    EXPECT_EQ(ParseRateChange("2029-02-29:3.95", change, date), EventTextError::Date);
    EXPECT_EQ(ParseRateChange("2029-01-01:3.95", change), EventTextError::Month);
    // date was filled by the first read above. A text with a month must empty it, or the old date
    // would stay attached to the new event.
    EXPECT_EQ(ParseRateChange("13:3.95", change, date), kNone);
    EXPECT_EQ(date, std::nullopt);
}

TEST(EventFormatTest, StoredListsKeepTheirDates) {
    const std::vector<Prepayment> prepayments{{12, 100000, false, kShorten, {}}, {0, 50000, false, kLower, kFund}};
    // Runs parallel to the events: the entry at an index belongs to the event at that index, and
    // nullopt means the event's own month counts.
    const std::vector<std::optional<Date>> dates{std::nullopt, Date{2028, 6, 20}};
    const std::string text = PrepaymentListText(prepayments, dates);
    EXPECT_EQ(text, "12:100000:shorten;2028-06-20:50000:lower:fund");
    std::vector<std::optional<Date>> read;
    // The two added entries, an impossible date and a stray letter, must be dropped from events
    // and dates alike, or the indexes would no longer match.
    EXPECT_EQ(ParsePrepaymentList(text + ";2027-02-30:5;x", read), prepayments);
    EXPECT_EQ(read, dates);
    // A reader of months alone leaves the dated entry out, as any entry it cannot read.
    EXPECT_EQ(ParsePrepaymentList(text), (std::vector<Prepayment>{prepayments[0]}));
    // Without its date the second event is written with month 0, which the reader refuses. Whoever
    // stores dated events has to pass the dates too, or these entries are lost on reading.
    EXPECT_EQ(PrepaymentListText(prepayments, {}), "12:100000:shorten;0:50000:lower:fund");

    const std::vector<RateChange> changes{{0, 4.1, kCommercial}, {25, 3.1, kFund}};
    // One date for two changes: events past the end of the list count as undated and are written
    // with their month.
    const std::vector<std::optional<Date>> changeDates{Date{2029, 1, 1}};
    EXPECT_EQ(RateChangeListText(changes, changeDates), "2029-01-01:4.1:commercial;25:3.1:fund");
    // read still holds the prepayments' dates. The parser replaces them rather than adding to
    // them, and an empty text below empties the list.
    EXPECT_EQ(ParseRateChangeList(RateChangeListText(changes, changeDates), read), changes);
    EXPECT_EQ(read, (std::vector<std::optional<Date>>{Date{2029, 1, 1}, std::nullopt}));
    EXPECT_TRUE(ParseRateChangeList("", read).empty());
    EXPECT_TRUE(read.empty());
}

TEST(EventFormatTest, StoredListsReadBackWhatReads) {
    const std::vector<Prepayment> prepayments{{12, 100000, false, kShorten, {}}, {60, 0, true, kLower, kFund}};
    EXPECT_EQ(PrepaymentListText(prepayments), "12:100000:shorten;60:all:lower:fund");
    EXPECT_EQ(ParsePrepaymentList(PrepaymentListText(prepayments)), prepayments);
    // Left out are a stray letter, month 0 and an empty entry. The first entry lacks its follow
    // word and still equals the stored one, because shorten is the default.
    EXPECT_EQ(ParsePrepaymentList("12:100000; x ;0:5;;60:all:lower:fund"), prepayments);
    EXPECT_TRUE(ParsePrepaymentList("").empty());
    EXPECT_TRUE(ParsePrepaymentList("@Error@").empty());
    EXPECT_EQ(PrepaymentListText({}), "");

    const std::vector<RateChange> changes{{13, 4.9, kCommercial}, {25, 3.1, kFund}};
    EXPECT_EQ(RateChangeListText(changes), "13:4.9:commercial;25:3.1:fund");
    // Spaces around an entry are accepted, and the negative rate drops only its own entry.
    EXPECT_EQ(ParseRateChangeList(" 13:4.9 ;25:3.1:fund;13:-1"), changes);
}

TEST(EventFormatTest, NumbersAndMonths) {
    double value = 0;
    // Signs are accepted here, though a negative amount or rate in an event is an error; the
    // limits on a value are separate from reading a number.
    EXPECT_TRUE(ParseDecimal("-30", value));
    EXPECT_EQ(value, -30);
    EXPECT_TRUE(ParseDecimal("+2.5E-1", value));
    EXPECT_EQ(value, 0.25);
    // " 1" is refused, although event texts may have spaces around their fields. "1e400" has the
    // right form but is beyond the range of a double.
    for (const char* bad : {"", "-", "1e", "1e+", "1.2.3", " 1", "1,5", "1e400"}) {
        EXPECT_FALSE(ParseDecimal(bad, value)) << bad;
    }
    int month = 0;
    // Leading zeros do not count towards the limit: twelve digits are fine when the value is 13.
    EXPECT_TRUE(ParseMonth("000000000013", month));
    EXPECT_EQ(month, 13);
    EXPECT_TRUE(ParseMonth("999999999", month));
    EXPECT_EQ(month, 999999999);
    // 1000000000 would still fit a 32-bit int; the limit is nine digits of value, with 999999999
    // the largest month.
    for (const char* bad : {"", "0", "000", "+1", "1000000000", "12a"}) {
        EXPECT_FALSE(ParseMonth(bad, month)) << bad;
    }

    // Shortest texts that read back as the same double, never an exponent.
    EXPECT_EQ(DecimalText(100000), "100000");
    EXPECT_EQ(DecimalText(4.35), "4.35");
    EXPECT_EQ(DecimalText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(DecimalText(1e-7), "0.0000001");
    // The extremes of double: 1e300 needs 301 digits before the point and 5e-324 needs 324 places
    // after it, so a short fixed buffer would not do. The comparison is exact, with no tolerance.
    for (const double v : {1e300, 5e-324, std::numeric_limits<double>::max(), 123456.789}) {
        EXPECT_TRUE(ParseDecimal(DecimalText(v), value));
        EXPECT_EQ(value, v);
    }
}

}  // namespace
}  // namespace loan
