// SPDX-License-Identifier: GPL-3.0-or-later
// Merging two copies of a book: the table of cases (each rule, duplicate dates, damaged
// records, full books, unknown sections), the two-way fallback, and the book's bytes read
// and written without the document flow, hostile copies included.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "book/backup_reading.h"
#include "book/book_merge.h"
#include "book/ledger_sections.h"
#include "book/telvaro_doc.h"
#include "test_support.h"

using namespace telvaro;

namespace {

// A day: "YYYY-MM-DD" and six marks as digits in slot order ("100001": Sabah and Vitir).
GunlukKayit Day(const std::string& date, const std::string& marks) {
    // The date is cut at fixed columns, so it needs four digits for the year and two each for
    // month and day, but no value is checked against a calendar: "2026-13-40" becomes month 13,
    // day 40, which the damaged-record cases rely on.
    GunlukKayit k;
    k.m_nYil = std::stoi(date.substr(0, 4));
    k.m_nAy = std::stoi(date.substr(5, 2));
    k.m_nGun = std::stoi(date.substr(8, 2));
    // Each digit is stored as its own number, so '7' becomes a mark of 7 and not just "set". The
    // string must hold at least kSlotCount characters.
    for (int v = 0; v < kSlotCount; ++v) k.Mark(static_cast<Vakit>(v)) = marks[v] - '0';
    return k;
}

// The name is copied as four raw bytes without a terminator, so it must be at least four
// characters long. The payload comes as a std::string so that it can carry zero bytes, as the
// three-byte CALC payload in the table does.
BlockSection Sec(const char* name, const std::string& bytes) {
    BlockSection s;
    std::memcpy(s.name.data(), name, 4);
    s.payload.assign(bytes.begin(), bytes.end());
    return s;
}

// Builds an OWED section from up to six counts, packed as 32-bit values at offsets 0, 4, 8 and so
// on to 20. resize fills the 24 bytes with zeros first, so a shorter list leaves the remaining
// counts at 0; a list longer than six would write past the payload.
BlockSection Debt(std::initializer_list<std::int32_t> counts) {
    BlockSection s;
    std::memcpy(s.name.data(), "OWED", 4);
    s.payload.resize(24);
    int v = 0;
    for (std::int32_t c : counts) body_bytes::Put(s.payload.data() + 4 * v++, c);
    return s;
}

// A short way to write a book in the tables below. Parts left out take defaults that are equal in
// every Img, the password included, so a case that only names days cannot conflict over anything
// else.
struct Img {
    Img(std::vector<GunlukKayit> d = {}, SixCounts i = {}, std::vector<BlockSection> s = {},
        std::string p = "gizli")
        : days(std::move(d)), initial(i), sections(std::move(s)), password(std::move(p)) {}
    std::vector<GunlukKayit> days;
    SixCounts initial{};
    std::vector<BlockSection> sections;
    std::string password;
    BookImage image() const {
        BookImage b;
        b.password = password;
        b.initial = initial;
        b.records = days;
        b.sections = sections;
        // The block state follows from the sections: none gives Absent, one or more gives Good.
        // Unreadable cannot be had this way, so a test that needs it sets it on the returned
        // image.
        b.block = sections.empty() ? BlockState::Absent : BlockState::Good;
        return b;
    }
};

// Turns the days into text so that a failed comparison prints dates and marks. The order of the
// days and the raw mark values are part of the text, so comparing two results also checks order:
// the 1st of December with only the first slot marked reads "2026-12-1:100000 ".
std::string Show(const std::vector<GunlukKayit>& days) {
    std::string s;
    for (const GunlukKayit& k : days) {
        s += std::to_string(k.m_nYil) + "-" + std::to_string(k.m_nAy) + "-" +
             std::to_string(k.m_nGun) + ":";
        for (int v = 0; v < kSlotCount; ++v) s += std::to_string(k.Mark(static_cast<Vakit>(v)));
        s += " ";
    }
    return s;
}

using Kind = MergeConflict::Kind;

// Day is used here only to take the date apart; its marks are discarded. The braces fill the
// conflict in the order kind, slot, day, month, year, the reverse of the written date.
MergeConflict MarkConflict(const std::string& date, int v) {
    const GunlukKayit k = Day(date, "000000");
    return {Kind::Mark, v, k.m_nGun, k.m_nAy, k.m_nYil};
}
// Conflicts without a date. A slot of -1 means the conflict concerns no single slot, as for the
// password or a whole section, and the section name keeps its default when none is given.
MergeConflict FieldConflict(Kind kind, int v = -1, const char* section = nullptr) {
    MergeConflict c{kind, v};
    if (section) std::memcpy(c.section.data(), section, 4);
    return c;
}

// One row of the table. An empty conflict list also states that the merge must end as Merged; a
// filled one states Conflict, and must name the conflicts in the order the merge reports them.
struct Case {
    const char* name;
    Img base, ours, theirs;
    Img expected;  // on a conflict: ours' side of each conflict
    std::vector<MergeConflict> conflicts;
};

// Expected days keep the order of ours, then take the new ones of theirs by date: 2025-01-01 comes
// before 2026-12-09 although theirs lists them the other way round. Equal dates pair by
// occurrence: with second entries of 000000 in base, 000001 in ours and 010000 in theirs, the
// merged second entry is 010001, and the third entry of theirs has no partner and is added. A
// removed owed section against a changed one is a single conflict with slot -1, not one per count.
const Case kCases[] = {
    {"different days on each side",
     {{Day("2026-12-01", "111111")}},
     {{Day("2026-12-01", "111111"), Day("2026-12-02", "100000")}},
     {{Day("2026-12-01", "111111"), Day("2026-12-03", "010000")}},
     {{Day("2026-12-01", "111111"), Day("2026-12-02", "100000"), Day("2026-12-03", "010000")}},
     {}},
    {"different prayers of one day",
     {{Day("2026-12-01", "000000")}},
     {{Day("2026-12-01", "100000")}},
     {{Day("2026-12-01", "000010")}},
     {{Day("2026-12-01", "100010")}},
     {}},
    {"one day new on both sides starts from no marks",
     {{}},
     {{Day("2026-12-05", "110000")}},
     {{Day("2026-12-05", "011000")}},
     {{Day("2026-12-05", "111000")}},
     {}},
    {"an unticking on their side wins",
     {{Day("2026-12-01", "110000")}},
     {{Day("2026-12-01", "110000")}},
     {{Day("2026-12-01", "100000")}},
     {{Day("2026-12-01", "100000")}},
     {}},
    {"an unticking on our side stays",
     {{Day("2026-12-01", "110000")}},
     {{Day("2026-12-01", "010000")}},
     {{Day("2026-12-01", "110001")}},
     {{Day("2026-12-01", "010001")}},
     {}},
    {"days are matched by date, not by position",
     {{Day("2026-12-01", "000000"), Day("2026-12-02", "000000")}},
     {{Day("2026-12-02", "100000"), Day("2026-12-01", "000000")}},
     {{Day("2026-12-01", "000001"), Day("2026-12-02", "000000")}},
     {{Day("2026-12-02", "100000"), Day("2026-12-01", "000001")}},
     {}},
    {"new days of theirs follow ours in date order",
     {{Day("2026-12-05", "000000")}},
     {{Day("2026-12-05", "100000"), Day("2026-11-30", "000001")}},
     {{Day("2026-12-09", "010000"), Day("2026-12-05", "000000"), Day("2025-01-01", "001000")}},
     {{Day("2026-12-05", "100000"), Day("2026-11-30", "000001"), Day("2025-01-01", "001000"),
       Day("2026-12-09", "010000")}},
     {}},
    {"a day the base had and theirs lost is kept",
     {{Day("2026-12-01", "100000")}},
     {{Day("2026-12-01", "100000")}},
     {{}},
     {{Day("2026-12-01", "100000")}},
     {}},
    {"duplicate dates pair up in table order",
     {{Day("2026-12-01", "100000"), Day("2026-12-01", "000000")}},
     {{Day("2026-12-01", "100000"), Day("2026-12-01", "000001")}},
     {{Day("2026-12-01", "100000"), Day("2026-12-01", "010000"), Day("2026-12-01", "001000")}},
     {{Day("2026-12-01", "100000"), Day("2026-12-01", "010001"), Day("2026-12-01", "001000")}},
     {}},
    {"damaged records keep their values",
     {{Day("2026-13-40", "700000")}},
     {{Day("2026-13-40", "700000"), Day("0000-00-00", "900000")}},
     {{Day("2026-13-40", "700002")}},
     {{Day("2026-13-40", "700002"), Day("0000-00-00", "900000")}},
     {}},
    {"two different changes to one mark are asked about",
     {{Day("2026-12-01", "000000")}},
     {{Day("2026-12-01", "100000")}},
     {{Day("2026-12-01", "700000")}},
     {{Day("2026-12-01", "100000")}},
     {MarkConflict("2026-12-01", 0)}},
    {"initial values merge one by one",
     {{}, {1, 1, 1, 1, 1, 1}},
     {{}, {5, 1, 1, 1, 1, 1}},
     {{}, {1, 7, 1, 1, 1, 1}},
     {{}, {5, 7, 1, 1, 1, 1}},
     {}},
    {"two different changes to one initial value",
     {{}, {1, 1, 1, 1, 1, 1}},
     {{}, {5, 1, 1, 1, 1, 1}},
     {{}, {6, 1, 1, 1, 1, 2}},
     {{}, {5, 1, 1, 1, 1, 2}},
     {FieldConflict(Kind::Initial, 0)}},
    {"a password changed on one side",
     {{}, {}, {}, "eski"},
     {{}, {}, {}, "eski"},
     {{}, {}, {}, "yeni"},
     {{}, {}, {}, "yeni"},
     {}},
    {"a password changed on both sides",
     {{}, {}, {}, "eski"},
     {{}, {}, {}, "bizim"},
     {{}, {}, {}, "onlar"},
     {{}, {}, {}, "bizim"},
     {FieldConflict(Kind::Password)}},
    {"owed counts added on one side",
     {{}},
     {{}, {}, {Debt({1, 2, 3, 4, 5, 6})}},
     {{}},
     {{}, {}, {Debt({1, 2, 3, 4, 5, 6})}},
     {}},
    {"owed counts merge count by count",
     {{}, {}, {Debt({1, 1, 1, 1, 1, 1})}},
     {{}, {}, {Debt({9, 1, 1, 1, 1, 1})}},
     {{}, {}, {Debt({1, 1, 1, 1, 1, 8})}},
     {{}, {}, {Debt({9, 1, 1, 1, 1, 8})}},
     {}},
    {"one owed count changed on both sides",
     {{}, {}, {Debt({1, 1, 1, 1, 1, 1})}},
     {{}, {}, {Debt({1, 1, 4, 1, 1, 1})}},
     {{}, {}, {Debt({1, 1, 5, 1, 1, 1})}},
     {{}, {}, {Debt({1, 1, 4, 1, 1, 1})}},
     {FieldConflict(Kind::Debt, 2, "OWED")}},
    {"owed counts removed on one side and changed on the other",
     {{}, {}, {Debt({1, 1, 1, 1, 1, 1})}},
     {{}, {}, {}},
     {{}, {}, {Debt({1, 1, 1, 2, 1, 1})}},
     {{}, {}, {}},
     {FieldConflict(Kind::Debt, -1, "OWED")}},
    {"owed counts removed on one side, unchanged on the other",
     {{}, {}, {Debt({1, 1, 1, 1, 1, 1})}},
     {{}, {}, {Debt({1, 1, 1, 1, 1, 1})}},
     {{}, {}, {}},
     {{}, {}, {}},
     {}},
    {"unknown sections of either side are kept as they are",
     {{}, {}, {Debt({1, 1, 1, 1, 1, 1}), Sec("EXEM", "base")}},
     {{},
      {},
      {Debt({1, 1, 1, 1, 1, 1}), Sec("EXEM", "ours\x01\xFF"),
       Sec("CALC", std::string("\0\0c", 3))}},
     {{}, {}, {Sec("FAST", "their fasts"), Debt({1, 1, 1, 1, 1, 1}), Sec("EXEM", "base")}},
     {{},
      {},
      {Debt({1, 1, 1, 1, 1, 1}), Sec("EXEM", "ours\x01\xFF"), Sec("CALC", std::string("\0\0c", 3)),
       Sec("FAST", "their fasts")}},
     {}},
    {"one unknown section changed on both sides",
     {{}, {}, {Sec("FAST", "a")}},
     {{}, {}, {Sec("FAST", "b")}},
     {{}, {}, {Sec("FAST", "c")}},
     {{}, {}, {Sec("FAST", "b")}},
     {FieldConflict(Kind::Section, -1, "FAST")}},
};

TEST(BookMerge, Cases) {
    for (const Case& c : kCases) {
        // No choice is passed, so differing changes are reported and not settled; the returned
        // book still holds the value of ours at each such place, which is what the expected column
        // describes.
        const MergeResult r = MergeBooks(c.base.image(), c.ours.image(), c.theirs.image());
        EXPECT_EQ(r.status, c.conflicts.empty() ? MergeStatus::Merged : MergeStatus::Conflict)
            << c.name;
        EXPECT_EQ(Show(r.book.records), Show(c.expected.days)) << c.name;
        EXPECT_EQ(r.book.initial, c.expected.initial) << c.name;
        EXPECT_EQ(r.book.password, c.expected.password) << c.name;
        // The vectors are compared in order, so this also fixes where sections go: those of ours
        // stay in place and those only theirs has are appended.
        EXPECT_EQ(r.book.sections, c.expected.sections) << c.name;
        EXPECT_EQ(r.conflicts, c.conflicts) << c.name;
        // The same merge seen from the other side holds the same marks.
        const MergeResult back = MergeBooks(c.base.image(), c.theirs.image(), c.ours.image());
        // Rows with a conflict are left out here because the kept value belongs to the first side,
        // and swapping the sides would keep the other one.
        if (c.conflicts.empty()) {
            EXPECT_EQ(back.status, MergeStatus::Merged) << c.name;
            // Only the mark totals are compared, since the order of the days depends on which side
            // comes first and may rightly differ after the swap.
            EXPECT_EQ(SizeOf(back.book.records).marks, SizeOf(r.book.records).marks) << c.name;
        }
    }
}

// The mark, the first initial value and the password each differ in all three copies, so each
// would be a conflict if nobody chose. The 2nd of December exists only in theirs and is no
// conflict, so it must arrive under both choices.
TEST(BookMerge, ConflictsSettledForOneSide) {
    const Img base{{Day("2026-12-01", "000000")}, {1, 1, 1, 1, 1, 1}, {}, "eski"};
    const Img ours{{Day("2026-12-01", "100000")}, {2, 1, 1, 1, 1, 1}, {}, "bizim"};
    const Img theirs{{Day("2026-12-01", "700000"), Day("2026-12-02", "010000")},
                     {3, 1, 1, 1, 1, 1},
                     {},
                     "onlar"};
    // With a choice given, the same differences end as Merged with an empty conflict list; the
    // initial value goes from 1 to 2 for ours and to 3 for theirs.
    MergeResult r = MergeBooks(base.image(), ours.image(), theirs.image(), ConflictChoice::Ours);
    EXPECT_EQ(r.status, MergeStatus::Merged);
    EXPECT_TRUE(r.conflicts.empty());
    EXPECT_EQ(Show(r.book.records),
              Show({Day("2026-12-01", "100000"), Day("2026-12-02", "010000")}));
    EXPECT_EQ(r.book.password, "bizim");
    EXPECT_EQ(r.book.initial[0], 2);
    r = MergeBooks(base.image(), ours.image(), theirs.image(), ConflictChoice::Theirs);
    EXPECT_EQ(r.status, MergeStatus::Merged);
    EXPECT_EQ(Show(r.book.records),
              Show({Day("2026-12-01", "700000"), Day("2026-12-02", "010000")}));
    EXPECT_EQ(r.book.password, "onlar");
    EXPECT_EQ(r.book.initial[0], 3);
}

TEST(BookMerge, SummarySaysWhatCameFromTheirs) {
    const Img base{{Day("2026-12-01", "110000")}};
    const Img ours{{Day("2026-12-01", "110000"), Day("2026-12-02", "000001")}};
    const Img theirs{
        {Day("2026-12-01", "101000"), Day("2026-12-03", "111000"), Day("2026-12-04", "000000")}};
    const MergeResult r = MergeBooks(base.image(), ours.image(), theirs.image());
    // The 3rd and the 4th are new to ours. The 4th counts as a day although it has no marks, and
    // so adds nothing to the mark count below.
    EXPECT_EQ(r.summary.daysFromTheirs, 2);
    EXPECT_EQ(r.summary.marksFromTheirs, 4);  // Ikindi of the 1st, three of the 3rd
    // The second slot of the 1st is marked in base and ours but not in theirs, so their clearing
    // wins and is counted apart from the marks gained.
    EXPECT_EQ(r.summary.marksClearedByTheirs, 1);
    EXPECT_FALSE(r.summary.fieldsFromTheirs);
    EXPECT_FALSE(r.summary.twoWay);
    // Both flags are true because the merged book differs from either copy: ours lacked the 3rd
    // and 4th, theirs lacked the 2nd.
    EXPECT_TRUE(r.summary.oursChanged);
    EXPECT_TRUE(r.summary.theirsChanged);

    const MergeResult same = MergeBooks(base.image(), base.image(), base.image());
    EXPECT_FALSE(same.summary.oursChanged);
    EXPECT_FALSE(same.summary.theirsChanged);
    // Only ours moved on from the base here, so the result equals ours and oursChanged is false,
    // while theirs would have to be brought up to date. The flags compare each side with the
    // result, not with the base.
    const MergeResult behind = MergeBooks(base.image(), ours.image(), base.image());
    EXPECT_FALSE(behind.summary.oursChanged);
    EXPECT_TRUE(behind.summary.theirsChanged);
}

// The made-up fasts of the two copies are merged day by day, as the prayers' marks are:
// a fast marked on one computer is never lost to one marked on the other.
TEST(BookMerge, FastsMergeDayByDay) {
    using std::chrono::day;
    using std::chrono::month;
    using std::chrono::year;
    // All dates fall in March 2026, so the cases need to name only the day of the month.
    auto d = [](unsigned n) { return Date{year{2026}, month{3}, day{n}}; };
    // Builds a real FAST payload through FastSectionPayload, unlike the arbitrary bytes that Sec
    // would put there. An empty debt means that no owed count is recorded, which is not the same
    // as a count of 0.
    auto fast = [](std::optional<std::int32_t> debt, std::vector<Date> days) {
        BlockSection s;
        std::memcpy(s.name.data(), "FAST", 4);
        s.payload = FastSectionPayload(FastRecord{debt, std::move(days)});
        return s;
    };
    // Hides the outer Case inside this test. Only sections vary here, and conflict says whether
    // the merge must ask when no choice is given.
    struct Case {
        const char* name;
        std::vector<BlockSection> base, ours, theirs, expected;
        bool conflict;
    };
    // A missing section counts as having no days: with base {4}, ours without the section and
    // theirs {4, 5}, day 4 goes and day 5 stays, so the section returns with 5 alone. When neither
    // a day nor an owed count is left, the expected result has no section at all, not an empty
    // one. In the last case the count is disputed (30 became 35 and 40), yet the days of both
    // sides are still joined.
    const Case cases[] = {
        {"each side marked a day",
         {fast(30, {d(1)})},
         {fast(30, {d(1), d(2)})},
         {fast(30, {d(1), d(3)})},
         {fast(30, {d(1), d(2), d(3)})},
         false},
        {"a day cleared on one side goes, one marked on the other stays",
         {fast(30, {d(1), d(2)})},
         {fast(30, {d(2)})},
         {fast(30, {d(1), d(2), d(5)})},
         {fast(30, {d(2), d(5)})},
         false},
        {"the owed count changed on one side",
         {fast(30, {d(1)})},
         {fast(30, {d(1), d(2)})},
         {fast(40, {d(1)})},
         {fast(40, {d(1), d(2)})},
         false},
        {"the first fasts, on both sides",
         {},
         {fast({}, {d(4)})},
         {fast({}, {d(6)})},
         {fast({}, {d(4), d(6)})},
         false},
        {"the last fast cleared on one side",
         {fast({}, {d(4)})},
         {},
         {fast({}, {d(4)})},
         {},
         false},
        {"the last fast cleared on one side, one marked on the other",
         {fast({}, {d(4)})},
         {},
         {fast({}, {d(4), d(5)})},
         {fast({}, {d(5)})},
         false},
        {"the owed count changed on both sides",
         {fast(30, {})},
         {fast(35, {d(1)})},
         {fast(40, {d(2)})},
         {fast(35, {d(1), d(2)})},
         true},
    };
    for (const Case& c : cases) {
        const Img base{{}, {}, c.base}, ours{{}, {}, c.ours}, theirs{{}, {}, c.theirs};
        // Settling for ours lets the conflict case share this check: it must give the count 35 and
        // also keep day 2, which only theirs marked.
        const MergeResult r =
            MergeBooks(base.image(), ours.image(), theirs.image(), ConflictChoice::Ours);
        EXPECT_EQ(r.book.sections, c.expected) << c.name;
        // The same seen from the other side, but for the owed count the conflict settles.
        if (!c.conflict) {
            EXPECT_EQ(MergeBooks(base.image(), theirs.image(), ours.image()).book.sections,
                      c.expected)
                << c.name;
        }
        // Merged again without a choice, because the settled merge above cannot show whether a
        // question would have been asked.
        const MergeResult asked = MergeBooks(base.image(), ours.image(), theirs.image());
        EXPECT_EQ(asked.status == MergeStatus::Conflict, c.conflict) << c.name;
        if (c.conflict) {
            // A disputed owed count is reported as one conflict for the FAST section with slot -1,
            // unlike the OWED section, where the slot of the count is named.
            EXPECT_EQ(asked.conflicts,
                      (std::vector<MergeConflict>{FieldConflict(Kind::Section, -1, "FAST")}))
                << c.name;
        }
    }
    // Without the copy both came from, every day either has.
    const MergeResult twoWay = MergeBooksTwoWay(Img{{}, {}, {fast(30, {d(1)})}}.image(),
                                                Img{{}, {}, {fast(30, {d(2)})}}.image());
    EXPECT_EQ(twoWay.book.sections, (std::vector<BlockSection>{fast(30, {d(1), d(2)})}));
    // What came from theirs is told as marks.
    const MergeResult told = MergeBooks(Img{{}, {}, {fast(30, {d(1)})}}.image(),
                                        Img{{}, {}, {fast(30, {d(1), d(2)})}}.image(),
                                        Img{{}, {}, {fast(30, {d(3), d(4)})}}.image());
    // Days 3 and 4 are new from theirs, which makes two. Theirs also lacks day 1, which base and
    // ours have, so one is cleared; day 2 belongs to ours and is not counted.
    EXPECT_EQ(told.summary.marksFromTheirs, 2);
    EXPECT_EQ(told.summary.marksClearedByTheirs, 1);
}

TEST(BookMerge, NeverPastTheCapacity) {
    Img ours;
    ours.days.reserve(KAYIT_KAPASITE);
    // Fills the book to its limit with distinct dates by counting every month as 31 days, so a
    // year takes 372: i = 0 gives 1900-1-1, i = 31 gives 1900-2-1 and i = 372 gives 1901-1-1. Some
    // of these, such as 31 February, are not real days, which does not matter because days are
    // matched by their numbers.
    for (std::int32_t i = 0; i < KAYIT_KAPASITE; ++i) {
        GunlukKayit k;
        k.m_nYil = 1900 + i / 372;
        k.m_nAy = 1 + (i / 31) % 12;
        k.m_nGun = 1 + i % 31;
        ours.days.push_back(k);
    }
    const Img base{{ours.days[0]}};
    // Shares the first day with ours and adds one more, so the merged book would need
    // KAYIT_KAPASITE + 1 records.
    const Img theirs{{ours.days[0], Day("2999-01-01", "100000")}};
    EXPECT_EQ(MergeBooks(base.image(), ours.image(), theirs.image()).status, MergeStatus::Full);
    EXPECT_EQ(MergeBooksTwoWay(ours.image(), theirs.image()).status, MergeStatus::Full);
    // A full book still takes marks on days it has.
    const Img marked{{Day(std::to_string(ours.days[0].m_nYil) + "-01-01", "000001")}};
    const MergeResult r = MergeBooks(base.image(), ours.image(), marked.image());
    EXPECT_EQ(r.status, MergeStatus::Merged);
    // The marked day pairs with the first record of ours, so the mark is set in place and no
    // record is added.
    EXPECT_EQ(r.book.records.size(), std::size_t{KAYIT_KAPASITE});
    EXPECT_EQ(r.book.records[0].m_nVitir, 1);
}

TEST(BookMerge, UnreadableBlockOfTheirsTakesNothingAway) {
    // The owed count differs between base and ours on purpose. If theirs were taken to have
    // removed its sections, this would be a removal against a change, and the merge would end as
    // Conflict.
    const Img base{{}, {}, {Debt({5, 5, 5, 5, 5, 5}), Sec("FAST", "f")}};
    const Img ours{{}, {}, {Debt({4, 5, 5, 5, 5, 5}), Sec("FAST", "f")}};
    BookImage theirs = Img{{Day("2026-12-01", "100000")}}.image();
    // image() has set Absent because this book has no sections. Unreadable tells the merge that
    // their content is unknown, so the missing sections must not be taken for deletions.
    theirs.block = BlockState::Unreadable;
    const MergeResult r = MergeBooks(base.image(), ours.image(), theirs);
    EXPECT_EQ(r.status, MergeStatus::Merged);
    EXPECT_EQ(r.book.sections, ours.sections);
    EXPECT_TRUE(r.summary.theirBlockUnreadable);
    // Only the block is set aside; the day from their records is still merged.
    EXPECT_EQ(r.book.records.size(), 1u);
}

TEST(BookMerge, TwoWayKeepsEveryMarkAndAsksTheRest) {
    const Img ours{{Day("2026-12-01", "110000"), Day("2026-12-02", "000000")},
                   {1, 1, 1, 1, 1, 1},
                   {Sec("EXEM", "ours")}};
    const Img theirs{{Day("2026-12-01", "011000"), Day("2026-12-03", "000001")},
                     {1, 1, 1, 1, 1, 1},
                     {Debt({3, 3, 3, 3, 3, 3}), Sec("FAST", "theirs")}};
    // Without a base, a mark missing on one side could be an unticking or a tick never made, so
    // the marks are joined: 110000 and 011000 give 111000 for the 1st.
    MergeResult r = MergeBooksTwoWay(ours.image(), theirs.image());
    EXPECT_EQ(r.status, MergeStatus::Merged);
    EXPECT_TRUE(r.summary.twoWay);
    EXPECT_EQ(Show(r.book.records), Show({Day("2026-12-01", "111000"), Day("2026-12-02", "000000"),
                                          Day("2026-12-03", "000001")}));
    // A section that only one side has is kept without a question, those of ours first and then
    // those of theirs in their own order.
    EXPECT_EQ(r.book.sections,
              (std::vector<BlockSection>{Sec("EXEM", "ours"), Debt({3, 3, 3, 3, 3, 3}),
                                         Sec("FAST", "theirs")}));

    // Starts from theirs and makes three things differ that cannot be joined: the password, the
    // fourth initial value (1 against 9) and the content of a section both sides have.
    Img other = theirs;
    other.initial[3] = 9;
    other.password = "başka";
    other.sections = {Sec("EXEM", "theirs")};
    r = MergeBooksTwoWay(ours.image(), other.image());
    EXPECT_EQ(r.status, MergeStatus::Conflict);
    // With no base to show which side changed, each difference is a question. The list is compared
    // in order: password, initial values, then sections.
    EXPECT_EQ(r.conflicts, (std::vector<MergeConflict>{FieldConflict(Kind::Password),
                                                       FieldConflict(Kind::Initial, 3),
                                                       FieldConflict(Kind::Section, -1, "EXEM")}));
}

// ---- the book's bytes ----------------------------------------------------------------

struct DocBook {
    ProgramValues app;
    CTelvaroDoc doc{app, nullptr, [] { return YearMonth{2026, 12}; }};
};

TEST(BookImage, WritesWhatTheDocumentWritesAndReadsItBack) {
    TempDir dir;
    PrivateData data;
    DocBook b;
    b.doc.OnNewDocument();
    b.app.m_strGecerliSifre = "gizli";
    b.app.m_aIlkDegerler = {1, 2, 3, 4, 5, 6};
    // The dates are out of order and one appears twice, so the byte comparisons below fail if any
    // step sorts the records or folds equal dates together.
    for (const char* d : {"2026-12-03", "2026-12-01", "2026-12-03"})
        b.doc.AppendRecord(Day(d, "101010"));
    BlockContents contents;
    contents.debt = SixCounts{7, 7, 7, 7, 7, 7};
    const BlockSection fast = Sec("XTRA", "anything at all");
    // The owed counts have a field of their own, but other sections are handed over as raw bytes:
    // four bytes of name, a 32-bit payload length, then the payload. The length must match the
    // payload, or the reader would look for the next section in the wrong place.
    contents.otherSections.assign(fast.name.begin(), fast.name.end());
    PutI32(contents.otherSections, static_cast<std::int32_t>(fast.payload.size()));
    contents.otherSections.insert(contents.otherSections.end(), fast.payload.begin(),
                                  fast.payload.end());
    b.doc.SetTrailingContents(contents);
    ASSERT_TRUE(b.doc.OnSaveDocument(dir.File("b.nmz")));
    const Bytes file = ReadFile(dir.File("b.nmz"));

    const BookImage image = ImageOfDoc(b.doc);
    // The image is written without the document's saving code and must still match the saved file
    // byte for byte, so a change to the format in one writer has to be made in the other too.
    EXPECT_EQ(WriteBookImage(image), file);
    const telvaro::Outcome<BookImage, ImageError> read = ReadBookImage(file);
    // This has to be an ASSERT, since the following lines use the value inside read, which is
    // there only if reading succeeded.
    ASSERT_TRUE(read) << static_cast<int>(read.Failure());
    EXPECT_EQ(WriteBookImage(*read), file);
    EXPECT_EQ(read->sections.size(), 2u);
    // The owed counts come first, so the other section is at index 1; its name and payload must
    // come back unchanged although nothing here knows what they mean.
    EXPECT_EQ(read->sections[1], fast);

    // Put into another book, it saves the same bytes.
    DocBook c;
    c.doc.OnNewDocument();
    PutImageInDoc(*read, c.doc);
    ASSERT_TRUE(c.doc.OnSaveDocument(dir.File("c.nmz")));
    EXPECT_EQ(ReadFile(dir.File("c.nmz")), file);

    // A merge where nothing changed gives the same bytes back.
    const MergeResult same = MergeBooks(*read, *read, *read);
    EXPECT_FALSE(same.summary.oursChanged);
    // Even the repeated date must come through an idle merge in its old place, or a merge without
    // changes would still rewrite the file.
    EXPECT_EQ(WriteBookImage(same.book), file);
}

TEST(BookImage, HostileCopiesAreRefused) {
    // Each record lists day, month and year and then the six marks, so the first one is 1 December
    // 2026 with only the first slot marked.
    const Bytes good =
        BookBytes(ShortString("pw"), {0, 0, 0, 0, 0, 0},
                  {{1, 12, 2026, 1, 0, 0, 0, 0, 0}, {2, 12, 2026, 0, 1, 0, 0, 0, 0}});
    // Shows that the undamaged bytes are accepted, so that the refusals of the cut copies below
    // come from the cutting.
    ASSERT_TRUE(ReadBookImage(good));
    struct Hostile {
        const char* name;
        Bytes bytes;
        ImageError error;
    };
    const std::string text = "Bu bir kitap değil, düz bir metin dosyası.\n";
    // The bytes FF FE FF announce a string of 16-bit characters and the 2 counts characters, not
    // bytes, so four bytes of text follow. The zeros added after it fill the record count and the
    // six initial values.
    Bytes utf16 = {0xFF, 0xFE, 0xFF, 2, 'p', 0, 'w', 0};
    PutI32(utf16, 0);
    for (int i = 0; i < 6; ++i) PutI32(utf16, 0);
    // The count past the capacity comes with no records, yet NotABook is expected and not Cut, so
    // the count has to be judged before any record is read. The text file is Cut because its first
    // byte, 'B', is 66 and is taken as the password's length, while the whole text is only 46
    // bytes. In the last case FF leads to a 16-bit length and FFFF to a 32-bit one, whose bytes
    // are all FF, or -1 when signed.
    const Hostile cases[] = {
        {"empty", {}, ImageError::Empty},
        {"cut inside the last record", Bytes(good.begin(), good.end() - 5), ImageError::Cut},
        {"cut inside the header", Bytes(good.begin(), good.begin() + 10), ImageError::Cut},
        {"a count below zero", BookBytes(ShortString("pw"), {0, 0, 0, 0, 0, 0}, {}, -1),
         ImageError::NotABook},
        {"a count past the capacity",
         BookBytes(ShortString("pw"), {0, 0, 0, 0, 0, 0}, {}, KAYIT_KAPASITE + 1),
         ImageError::NotABook},
        {"a text file", Bytes(text.begin(), text.end()), ImageError::Cut},
        {"a password of a negative length",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         ImageError::NotABook},
    };
    for (const Hostile& h : cases) {
        const telvaro::Outcome<BookImage, ImageError> read = ReadBookImage(h.bytes);
        EXPECT_FALSE(read) << h.name;
        EXPECT_EQ(read.Failure(), h.error) << h.name;
    }
    // A password in 16-bit characters reads as the code page's text.
    const telvaro::Outcome<BookImage, ImageError> wide = ReadBookImage(utf16);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->password, "pw");
    // A damaged block leaves the records and says so.
    Bytes damaged = good;
    // Starts a block after the last record and breaks off after fourteen bytes. Unlike a cut
    // inside the records, this must not fail the whole read: the state becomes Unreadable and both
    // records are still returned.
    const unsigned char tag[] = {'T', 'V', 'E', 'X', 'T', '\r', '\n', 0x1A, 1, 0, 0, 0, 200, 0};
    damaged.insert(damaged.end(), std::begin(tag), std::end(tag));
    const telvaro::Outcome<BookImage, ImageError> d = ReadBookImage(damaged);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->block, BlockState::Unreadable);
    EXPECT_EQ(d->records.size(), 2u);
}

}  // namespace
