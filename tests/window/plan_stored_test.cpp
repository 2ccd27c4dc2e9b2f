// The scenario section as stored: one value per event, read back whole
// through the store's length rules; the older joined lists read once, their
// cut or unreadable entries dropped and counted, never turned into others.
#include "window/plan_stored.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/event_format.h"

namespace {

using loan::LoanPart;
using loan::PrepaymentFollow;

// A store with the settings store's rules: a write keeps the first 256
// bytes, a value of 512 bytes or more does not read.
class FakeStore {
public:
    void Write(const std::string& name, const std::string& text) { m_values[name] = text.substr(0, kStoreCutLength); }
    void WriteAll(const std::vector<std::pair<std::string, std::string>>& values) {
        for (const auto& [name, text] : values) {
            Write(name, text);
        }
    }
    // A value put there by someone else: kept as it is.
    void Put(const std::string& name, const std::string& text) { m_values[name] = text; }
    // The returned function points at this store, so it must not outlive it, and it looks the name
    // up at each call, so later writes are seen. A missing name and an overlong value both give
    // nullopt; an emptied value gives an empty string, which is a different answer.
    StoredValueReader Reader() const {
        return [this](const std::string& name) -> std::optional<std::string> {
            const auto found = m_values.find(name);
            if (found == m_values.end() || found->second.size() >= 512) {
                return std::nullopt;
            }
            return found->second;
        };
    }
    const std::map<std::string, std::string>& Values() const { return m_values; }

private:
    std::map<std::string, std::string> m_values;
};

ScenarioInputs Section() {
    ScenarioInputs in;
    in.fundAmount = "10";
    in.fundRate = "2.85";
    in.lprPriced = true;
    in.lpr = "4.2,3.95";
    in.spread = "-20";
    in.reprice = "13";
    return in;
}

TEST(PlanStored, EveryEventInAValueOfItsOwnReadsBackWhole) {
    ScenarioInputs in = Section();
    // The cycles of 7, 2 and 3 repeat together after 42 events, so 50 events meet each mix of
    // whole or partial, lower or shorten, fund or no part. Event 3 is month 18, 15700.03,
    // LowerPayment, Fund; event 7 is month 42, whole with amount 0, LowerPayment, no part.
    for (int i = 1; i <= kMaxEventsPerKind; ++i) {
        const bool whole = i % 7 == 0;
        in.prepayments.push_back({i * 6, whole ? 0 : 15700 + 0.01 * i, whole,
                                  i % 2 ? PrepaymentFollow::LowerPayment : PrepaymentFollow::ShortenTerm,
                                  i % 3 == 0 ? std::optional(LoanPart::Fund) : std::nullopt});
        in.rateChanges.push_back({i * 5 + 1, 4.9 - 0.01 * i, i % 2 ? LoanPart::Commercial : LoanPart::Fund});
    }
    FakeStore store;
    store.WriteAll(StoredScenarioValues(in, 0, 0));
    EXPECT_EQ(store.Values().at("plan_prepayment_count"), "50");
    EXPECT_EQ(store.Values().at("plan_prepayment_1"), loan::PrepaymentText(in.prepayments[0]));
    EXPECT_EQ(store.Values().at("plan_rate_change_50"), loan::RateChangeText(in.rateChanges[49]));
    for (const auto& [name, text] : store.Values()) {
        EXPECT_LE(text.size(), kMaxEventTextLength) << name;
    }
    const StoredScenario read = ReadStoredScenario(store.Reader());
    EXPECT_EQ(read.inputs, in);
    EXPECT_EQ(read.dropped, 0);
    EXPECT_FALSE(read.lost);
    EXPECT_EQ(DroppedEventsText(read), "");

    // A shorter list empties the values it no longer uses.
    in.prepayments.resize(3);
    // The counts from the last read tell the writer how far the old values reach: 50 prepayments
    // were stored and 3 remain, so numbers 4 to 50 must be overwritten with empty text. The first
    // write passed zeros because the store was new.
    store.WriteAll(StoredScenarioValues(in, read.prepaymentValues, read.rateChangeValues));
    EXPECT_EQ(store.Values().at("plan_prepayment_count"), "3");
    EXPECT_EQ(store.Values().at("plan_prepayment_4"), "");
    EXPECT_EQ(store.Values().at("plan_prepayment_50"), "");
    EXPECT_EQ(ReadStoredScenario(store.Reader()).inputs, in);
}

TEST(PlanStored, NothingStoredIsAnEmptySection) {
    const FakeStore store;
    const StoredScenario read = ReadStoredScenario(store.Reader());
    EXPECT_EQ(read.inputs, ScenarioInputs{});
    EXPECT_EQ(read.dropped, 0);
    EXPECT_FALSE(read.lost);
}

// The older joined lists, as the store kept them: a list cut at 256 bytes
// keeps the events before its last ';', and its cut last entry is dropped.
TEST(PlanStored, AnOlderJoinedListKeepsItsWholeEventsAndDropsTheRest) {
    std::string whole;
    std::vector<loan::Prepayment> events;
    // Entries take 14 bytes up to month 96 and 15 from month 108 on, plus a separator between
    // them, so the loop ends after month 192 with 16 events in 247 bytes: below the cut, with room
    // for the start of one more entry.
    for (int month = 12; whole.size() < 246; month += 12) {
        whole += (whole.empty() ? "" : ";") + std::to_string(month) + ":15700:lower";
        events.push_back({month, 15700, false, PrepaymentFollow::LowerPayment, {}});
    }
    // Nine bytes of the added entry survive, ";200:1000". What is left has the form of a good
    // prepayment of 1000 at month 200, so the reader must go by the length of the list, not by
    // whether the last entry reads.
    const std::string cut = (whole + ";200:100000:shorten").substr(0, kStoreCutLength);
    struct Case {
        std::string prepayments;
        std::string rateChanges;
        std::size_t kept;
        int dropped;
        const char* why;
    };
    // An empty entry is not counted as dropped: the last case counts xx, 24:-5 and, from the other
    // list, 61:abc, which makes 3. The case with blanks is filled up to exactly the cut length,
    // 232 bytes of list and 24 blanks, yet counts nothing, because only blanks follow its last
    // ';'.
    const Case kCases[] = {
        {whole, "61:4.9:commercial", events.size(), 0, "a whole list"},
        {cut, "61:4.9:commercial", events.size(), 1, "cut in its last event"},
        {whole + ";", "61:4.9:commercial", events.size(), 0, "a trailing separator"},
        {whole.substr(0, whole.rfind(';') + 1) + std::string(kStoreCutLength - whole.rfind(';') - 1, ' '),
         "61:4.9:commercial", events.size() - 1, 0, "cut among blanks: nothing of an event lost"},
        {"12:15700:lower;;xx;24:-5", "61:4.9:commercial;61:abc", 1, 3, "entries that do not read"},
    };
    for (const Case& c : kCases) {
        FakeStore store;
        store.Put("plan_prepayments", c.prepayments);
        store.Put("plan_rate_changes", c.rateChanges);
        const StoredScenario read = ReadStoredScenario(store.Reader());
        ASSERT_EQ(read.inputs.prepayments.size(), c.kept) << c.why;
        for (std::size_t i = 0; i < c.kept; ++i) {
            EXPECT_EQ(read.inputs.prepayments[i], events[i]) << c.why;
        }
        ASSERT_EQ(read.inputs.rateChanges.size(), 1u) << c.why;
        EXPECT_EQ(read.inputs.rateChanges[0], (loan::RateChange{61, 4.9, LoanPart::Commercial})) << c.why;
        EXPECT_EQ(read.dropped, c.dropped) << c.why;
        if (c.dropped > 0) {
            EXPECT_EQ(DroppedEventsText(read), "已存的 " + std::to_string(c.dropped) + " 项调整无法完整读出, 已舍弃");
        }
    }

    // Once a list has its count, the joined value is no longer read.
    FakeStore store;
    store.Put("plan_prepayments", whole);
    // A count of 0 is an answer of its own: a list saved as empty must not get its 16 older events
    // back.
    store.Put("plan_prepayment_count", "0");
    EXPECT_TRUE(ReadStoredScenario(store.Reader()).inputs.prepayments.empty());
}

// Values of the new form that someone else changed: what reads whole is kept,
// the rest is dropped and counted.
TEST(PlanStored, ForeignValuesOfTheNewFormAreDroppedAndCounted) {
    struct Case {
        std::map<std::string, std::string> values;
        std::size_t kept;
        int dropped;
        bool lost;
        const char* why;
    };
    // At 203 bytes this is below the store's cut, so it is dropped for its own length and not as a
    // possibly cut value. The 264-byte value in the table lies between the cut and the 512 bytes
    // at which a read fails, so it does reach the code under test.
    const std::string longAmount = "12:" + std::string(200, '1');
    // The count decides which numbers are looked up, and a gap does not end the reading: with the
    // second of three missing, the third is still kept. An unreadable count sets lost and drops
    // nothing, though value 1 would read by itself. A count of 52 without values counts all 52,
    // including the two past the bound of 50.
    const Case kCases[] = {
        {{{"plan_prepayment_count", "2"}, {"plan_prepayment_1", "12:50000"}, {"plan_prepayment_2", "24:1"}},
         2,
         0,
         false,
         "two events"},
        {{{"plan_prepayment_count", "3"}, {"plan_prepayment_1", "12:50000"}, {"plan_prepayment_3", "36:1"}},
         2,
         1,
         false,
         "the second missing"},
        {{{"plan_prepayment_count", "2"}, {"plan_prepayment_1", "12:50000:sideways"}, {"plan_prepayment_2", "24:1"}},
         1,
         1,
         false,
         "one that does not read"},
        {{{"plan_prepayment_count", "1"}, {"plan_prepayment_1", longAmount}}, 0, 1, false, "too long to keep"},
        {{{"plan_prepayment_count", "1"}, {"plan_prepayment_1", "12:5" + std::string(260, '0')}},
         0,
         1,
         false,
         "at the store's length: may have been cut"},
        {{{"plan_prepayment_count", "many"}, {"plan_prepayment_1", "12:50000"}},
         0,
         0,
         true,
         "a count that does not read"},
        {{{"plan_prepayment_count", "52"}}, 0, 52, false, "beyond the bound, and missing"},
    };
    for (const Case& c : kCases) {
        FakeStore store;
        for (const auto& [name, text] : c.values) {
            store.Put(name, text);
        }
        const StoredScenario read = ReadStoredScenario(store.Reader());
        EXPECT_EQ(read.inputs.prepayments.size(), c.kept) << c.why;
        EXPECT_EQ(read.dropped, c.dropped) << c.why;
        EXPECT_EQ(read.lost, c.lost) << c.why;
        // Either reason calls for a message: the unreadable count drops nothing and must still
        // produce a text.
        EXPECT_EQ(DroppedEventsText(read).empty(), c.dropped == 0 && !c.lost) << c.why;
    }
}

}  // namespace
