/*
 * Checks the generator's fixed catalogues: target lists per airfield index, the picks drawn from
 * them, airfield lookup, unit keys by nation and type, and the ground follow-up chains. Target
 * lists exist for indices 0 to 5, and each entry's links are 1-based places in its own list.
 * PickEntry and PickStatic turn a list and an entry or a random state into a TGenPick carrying its
 * name, position and three attack texts. Only PickStatic needs state: a TGenRandom whose State is
 * set directly, so that each draw is fixed.
 */
#include <gtest/gtest.h>

#include <set>

#include "catalogues.h"
#include "random.h"

namespace {

// Indices outside 0 to 5 give empty lists, as the last two checks show.
TEST(Catalogues, ListsHaveTheirSizesAndLinksStayInsideTheirList) {
    const std::array<size_t, 6> areaCounts = {27, 44, 27, 37, 24, 28};
    const std::array<size_t, 6> airfieldCounts = {15, 9, 9, 9, 9, 15};
    for (int a = 0; a < 6; ++a) {
        EXPECT_EQ(AreaTargets(a).size(), areaCounts[a]) << GenAirfields[a].Name;
        EXPECT_EQ(AirfieldTargets(a).size(), airfieldCounts[a]) << GenAirfields[a].Name;
        for (TGenTargetList list : {AreaTargets(a), AirfieldTargets(a)}) {
            for (const TGenStatic& e : list) {
                EXPECT_TRUE(e.Name && *e.Name);
                for (int32_t link : e.Links) {
                    EXPECT_GE(link, 1) << e.Name;
                    EXPECT_LE(link, static_cast<int32_t>(list.size())) << e.Name;
                }
            }
        }
    }
    EXPECT_TRUE(AreaTargets(6).empty());
    EXPECT_TRUE(AirfieldTargets(-1).empty());
}

TEST(Catalogues, APickGathersThePositionsOfItsLinkedEntries) {
    // A lone bridge links to itself: all four aircraft attack the same point.
    const TGenPick bridge = PickEntry(AreaTargets(0), 7);
    EXPECT_EQ(bridge.Name, "Bridge");
    // The bridge's Pos {244, 0, 50, 0} becomes the text 244 50 0 0, so the first and third braced
    // values lead each attack text.
    EXPECT_EQ(bridge.Pos, (TGenPos{244, 0, 50, 0}));
    for (const auto& text : bridge.AttackTexts) EXPECT_EQ(text, "244 50 0 0");

    // The last entry of Mekele's airfield wraps around to entries 1, 2 and 3,
    // written xs ys xo yo.
    const TGenPick hangar = PickEntry(AirfieldTargets(1), 9);
    EXPECT_EQ(hangar.Pos, (TGenPos{211, 395, 93, 190}));
    EXPECT_EQ(hangar.AttackTexts,
              (std::array<std::string, 3>{"211 93 -10 -78", "211 93 468 383", "211 93 -48 86"}));

    // Al Hudaydah's port links each entry to the other three in ascending order.
    EXPECT_EQ(PickEntry(AreaTargets(4), 2).AttackTexts[0], "271 82 -168 384");
    EXPECT_EQ(PickEntry(AreaTargets(4), 2).AttackTexts[1], "271 82 95 402");

    // Entries count from 1: both 0 and 28, one past area 0's 27 entries, give Entry 0.
    EXPECT_EQ(PickEntry(AreaTargets(0), 0).Entry, 0);
    EXPECT_EQ(PickEntry(AreaTargets(0), 28).Entry, 0);
}

TEST(Catalogues, PickStaticDrawsAZeroBasedIndexAndTakesTheNextEntry) {
    struct Case {
        uint32_t State;
        int32_t Entry;
        const char* Name;
    };
    // 1 -> 134775814, * 27 >> 32 = 0; 0xFFFFFFFF -> 4160191484, * 27 >> 32 = 26.
    for (const Case& c : std::vector<Case>{{1, 1, "Weapons Factory"}, {0xFFFFFFFFu, 27, "Dam"}}) {
        TGenRandom random;
        random.State = c.State;
        const TGenPick pick = PickStatic(random, AreaTargets(0));
        EXPECT_EQ(pick.Entry, c.Entry);
        EXPECT_EQ(pick.Name, c.Name);
    }
}

TEST(Catalogues, AirfieldsAreFoundByTheirExactName) {
    // Only an exact match counts: a change of case or an empty name gives -1.
    EXPECT_EQ(AirfieldIndex("Obock"), 3);
    EXPECT_EQ(AirfieldIndex("Al Ittihad"), 5);
    EXPECT_EQ(AirfieldIndex("obock"), -1);
    EXPECT_EQ(AirfieldIndex(""), -1);
    EXPECT_EQ(GenAirfields[0].Point, (TGenPos{198, 74, 59, -165}));
    EXPECT_STREQ(GenAirfields[2].RunwayName, "Serba Runway");
}

TEST(Catalogues, KeysDependOnNationAndType) {
    struct Case {
        int32_t Nation, Type;
        std::string_view Key;
    };
    // An empty key covers types a nation lacks and types out of range, such as -1 and 16.
    const std::vector<Case> aircraft = {
        {1, 0, "F22"}, {2, 0, "SU27"},   {0, 0, "JSF"},    {3, 12, "F22"}, {4, 12, "F22"},
        {2, 14, "E8"}, {2, 15, "IL78R"}, {3, 15, "KC135"}, {1, 8, "E3"},   {4, 13, "MIG21"},
        {1, 9, ""},    {2, 11, ""},      {1, 16, ""},      {1, -1, ""},
    };
    for (const Case& c : aircraft)
        EXPECT_EQ(AircraftKey(c.Nation, c.Type), c.Key) << c.Nation << "/" << c.Type;

    EXPECT_EQ(GroundUnitKey(14), "AMX10RC");
    EXPECT_EQ(GroundUnitKey(11), "M109");
    EXPECT_EQ(GroundUnitKey(16), "ZSU_23_4_SHILKA");
    EXPECT_EQ(GroundUnitKey(0), "");
    EXPECT_EQ(ShipUnitKey(7), "TYPE42");
    EXPECT_EQ(ShipUnitKey(13), "TYPE23");
    EXPECT_EQ(ShipUnitKey(14), "");
}

TEST(Catalogues, FollowUpsFormTheThreeChains) {
    // A follow-up of 0 ends the chain.
    auto chain = [](int32_t v) {
        std::vector<int32_t> c{v};
        while (GroundFollowUp(c.back()) != 0) c.push_back(GroundFollowUp(c.back()));
        return c;
    };
    EXPECT_EQ(chain(7), (std::vector<int32_t>{7, 8, 14}));
    EXPECT_EQ(chain(9), (std::vector<int32_t>{9, 10, 11}));
    EXPECT_EQ(chain(1), (std::vector<int32_t>{1, 2}));
    // followers gathers every type that some type leads to; only types 1, 7, 8, 9 and 10 may lead
    // anywhere.
    std::set<int32_t> followers;
    for (int32_t v = 1; v <= 16; ++v) {
        if (GroundFollowUp(v)) followers.insert(GroundFollowUp(v));
        if (v != 1 && v != 7 && v != 8 && v != 9 && v != 10) {
            EXPECT_EQ(GroundFollowUp(v), 0) << v;
        }
    }
    // IsGroundFollowUp must hold exactly for those followers, 2, 8, 10, 11 and 14, and fail at the
    // edges 0 and 17.
    for (int32_t v = 0; v <= 17; ++v) EXPECT_EQ(IsGroundFollowUp(v), followers.count(v) == 1) << v;
}

} // namespace
