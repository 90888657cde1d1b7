/*
 * Holds the keyword tables that translate between the keywords written in mission files and the
 * texts shown in the editor's lists, and the helpers that read them by row position. Each table is
 * a plain array walked until its terminator row (Id -1), so no count is stored anywhere; RowCount,
 * the lookups and the list builders all stop at that row. Documents hold row positions, not Ids:
 * KeyOf and NameOf turn a position into text for writing or display, and PositionOfKey and
 * PositionOfName turn text read back into a position. FillList and FillFilteredList build
 * drop-downs whose Positions map each item back to its row, and FirstRowOfKey and
 * WithoutRepeatedKeys fold rows that share a key onto the first such row.
 */
#include "vocabulary.h"

#include "asciicase.h"

// Rows are {Id, Extra, Key, Name}; each table ends with its terminator row. Ids equal positions
// except in LOADOUT and UNITTYPE, where they carry the game's own numbering.

// clang-format off
const TKeywordRow NATION[] = {
    {0, -1, "USA", "USA"},
    {1, -1, "UK", "UK"},
    {2, -1, "FRANCE", "France"},
    {3, -1, "SAUDI", "Saudi Arabia"},
    {4, -1, "YEMEN", "Yemen"},
    {5, -1, "ETHIOPIA", "Ethiopia"},
    {6, -1, "ERITREA", "Eritrea"},
    {7, -1, "DJIBOUTI", "Djibouti"},
    {8, -1, "SUDAN", "Sudan"},
    {9, -1, "EGYPT", "Egypt"},
    {10, -1, "SOMALIA", "Somalia"},
    {11, -1, "RED_SEA", "Red Sea"},
    {12, -1, "RUSSIAN", "Russia"},
    {13, -1, "CHINA", "China"},
    {14, -1, "ALIEN", "?????"},
    {-1, -1, "NATION", ""},
};

// Document fields hold positions in these tables, so inserting or removing a row shifts the
// meaning of every later position already stored; new rows belong just before the terminator.
const TKeywordRow MISSION[] = {
    {0, -1, "AFDENIAL", "Airfield denial"},
    {1, -1, "BAI", "BAI"},
    {2, -1, "BASE_CAPTURE", "Base capture"},
    {3, -1, "CAP", "Combat air patrol"},
    {4, -1, "CAS", "Close air support"},
    {5, -1, "SEAD", "SEAD"},
    {6, -1, "HVAA", "HVA attack"},
    {7, -1, "INTERDICTION", "Ground attack"},
    {8, -1, "MOBILE_STRIKE", "Mobile strike"},
    {9, -1, "RESCAP", "Rescue CAP"},
    {10, -1, "DECAP", "Assasination"},
    {11, -1, "AWACS_PATROL", "Awacs patrol"},
    {12, -1, "REFPATROL", "Refueller patrol"},
    {13, -1, "JSTARS_PATROL", "Jstars patrol"},
    {14, -1, "SUPPLY", "Supply"},
    {15, -1, "ELINT", "Reconnaissance"},
    {16, -1, "CIVILLIAN", "Civillian"},
    {17, -1, "DRONE_RECCE", "Drone recon flight"},
    {18, -1, "EC130_RECCE", "EC130 recon flight"},
    {19, -1, "SR_INTC", "SR Intercept"},
    {20, -1, "LR_INTC", "LR Intercept"},
    {21, -1, "SHIPKILL", "Ship attack"},
    {-1, -1, "MISSION", ""},
};

// Position 0 is also what PositionOfKey and PositionOfName return for a text that matches no row,
// so an unknown flight keyword reads back as this first row.
const TKeywordRow FLIGHT[] = {
    {0, -1, "", "No Flight"},
    {1, -1, "AIR_INTERCEPT", "Intercept Air"},
    {2, -1, "HVA_PATROL", "High Value Asset Patrol"},
    {3, -1, "ESCORT", "Escort"},
    {4, -1, "GROUND_INTERCEPT", "Intercept Mobile/Ship"},
    {5, -1, "AIR_KILL", "Attack Air"},
    {6, -1, "GROUND_KILL", "Attack Ground"},
    {7, -1, "WW", "Wild Weasel"},
    {8, -1, "TRANSPORT", "Transport"},
    {9, -1, "TOUCH_DOWN", "Helicopter Touch Down"},
    {10, -1, "EECM", "Electronic Counter Measures"},
    {11, -1, "LVA_PATROL", "Longrange Value Asset Patrol"},
    {12, -1, "AIR_DROP", "Air Drop"},
    {-1, -1, "FLIGHT", ""},
};

// Extra carries the map symbol class that the header describes; only Id and position are tied to
// each other in this file, and they are equal on every row here.
const TKeywordRow PLANE[] = {
    {0, 0, "F22", "F22 Raptor"},
    {1, 5, "F14", "F14 Tomcat"},
    {2, 5, "F15C", "F15C Eagle"},
    {3, 5, "F15E", "F15E Eagle"},
    {4, 5, "F16", "F16 Falcon"},
    {5, 5, "F16U", "F16U Falcon"},
    {6, 5, "F18E", "F18E Hornet"},
    {7, 5, "F117A", "F117A Nighthawk"},
    {8, 5, "JSF", "Joint strike fighter"},
    {9, 5, "EF2000", "EuroFighter 2000"},
    {10, 5, "TORNADO", "Tornado"},
    {11, 5, "AV8", "AV8 Harrier"},
    {12, 5, "HAWK", "Hawk"},
    {13, 5, "RAFALE", "Dassault Rafale"},
    {14, 5, "MIRAGE", "Mirage 2000"},
    {15, 5, "A10", "A10 Warthog"},
    {16, 5, "B2", "B2 Spirit"},
    {17, 5, "SU25", "SU25 Frogfoot"},
    {18, 5, "SU27", "SU27 Flanker"},
    {19, 5, "SU30", "SU30 Flanker"},
    {20, 5, "SU34", "SU34 Flanker"},
    {21, 5, "SU35", "SU35 Flanker"},
    {22, 5, "SU37", "SU37 Flanker"},
    {23, 5, "MIG21", "MIG21 Fishbed"},
    {24, 5, "MIG27", "MIG27 Flogger"},
    {25, 5, "MIG29M", "MIG29M Fulcrum"},
    {26, 5, "MIG31", "MIG31"},
    {27, 5, "MIG35", "MIG35"},
    {28, 1, "COMANCHE", "Chopper RAH66 Comanche"},
    {29, 1, "APACHE", "Chopper AH64 Apache"},
    {30, 1, "STALLION", "Chopper CH53 Stallion"},
    {31, 1, "BLACKHAWK", "Chopper S70A Blackhawk"},
    {32, 1, "CHINOOK", "Chopper CH47 Chinook"},
    {33, 1, "COBRA", "Chopper Cobra"},
    {34, 1, "MI24", "Chopper MI24 Hind"},
    {35, 1, "MI26", "Chopper MI26 Halo"},
    {36, 1, "MI28", "Chopper MI28 Havoc"},
    {37, 1, "MI40", "Chopper MI40"},
    {38, 1, "KA50", "Chopper KA50 Hokum"},
    {39, 3, "C17", "Transport C17 Globemaster"},
    {40, 3, "V22", "Transport V22 Osprey"},
    {41, 3, "C130J", "Transport C130J Hercules"},
    {42, 3, "GALAXY", "Transport C5 Galaxy"},
    {43, 3, "IL76MF", "Transport IL76MF Candid"},
    {44, 3, "ANT70", "Transport ANT70"},
    {45, 4, "E3", "Awacs Boeing E3 Sentry"},
    {46, 4, "A50", "Awacs A50 Mainstay"},
    {47, 6, "E8", "Jstars Boeing E8"},
    {48, 2, "KC135", "Refueller KC135 Stratotanker"},
    {49, 2, "IL78R", "Refueller ILR78R Midas"},
    {50, 3, "U2S", "Recon U2S"},
    {51, 3, "AURORA", "Recon Aurora"},
    {52, 3, "EC130", "Recon EC130 Hercules"},
    {53, 3, "RC135", "Recon RC135"},
    {54, 5, "MIG25R", "Recon MIG25"},
    {55, 5, "MIG27R", "Recon MIG27"},
    {56, 5, "MYA17", "Recon MYA17 Stratofera"},
    {57, 3, "C747", "Civil Boing C747"},
    {58, 3, "C767", "Civil Boing C767"},
    {59, 3, "LEARJET", "Civil 35A Learjet"},
    {60, 5, "DARKSTAR", "Drone 944B Darkstar"},
    {61, 5, "GLOBALHAWK", "Drone 367 Globalhawk"},
    {62, 5, "TU300", "Drone TU300"},
    {63, 7, "UFO1", "UFO 1"},
    {64, 7, "UFO2", "UFO 2"},
    {-1, -1, "PLANE", ""},
};

const TKeywordRow PWAYPOINT[] = {
    {0, -1, "TAKEOFF", "Takeoff"},
    {1, -1, "LAND", "Landing"},
    {2, -1, "PASS", "No action"},
    {3, -1, "PATROL", "Patrol"},
    {4, -1, "PATROL_LOOP", "Patrol loop"},
    {5, -1, "REFUEL", "Refuelling"},
    {6, -1, "INTERCEPT", "Intercept"},
    {7, -1, "CAP_1", "CAP route"},
    {8, -1, "TARGETCAP_1", "CAP escort over target"},
    {9, -1, "SEARCH_1", "CAP search 50*50 Km"},
    {10, -1, "SEARCH_2", "CAP search 15*15 Km"},
    {11, -1, "SEARCH_3", "Heli Search 5*5 Km"},
    {12, -1, "SEARCH_4", "One pass search 10*30 Km"},
    {13, -1, "GRND_STRIKE_1", "Ground, freefall weapon, 1.000 ft"},
    {14, -1, "GRND_STRIKE_2", "Ground, JDAM/LGB, 15.000 ft"},
    {15, -1, "GRND_STRIKE_3", "Ground, cluster bomb, 2.500 ft"},
    {16, -1, "GRND_STRIKE_4", "Ground, JDAM/GBU, toss bomb"},
    {17, -1, "GRND_STRIKE_5", "Ground, JDAM/LGB, 25.000 ft"},
    {18, -1, "MOBILE_STRIKE_1", "Ground, Maverick/kh29/kh59m"},
    {19, -1, "MOBILE_STRIKE_2", "Ground, HARM/KH58/ALARM"},
    {20, -1, "MOBILE_STRIKE_3", "Ground, Harpoon/kh31/seaeagle"},
    {21, -1, "HELI_CAP_1", "Heli ground attack 1"},
    {22, -1, "HELI_CAP_2", "Heli ground attack 2"},
    {23, -1, "REFUEL_PATROL", "Refueller patrol"},
    {24, -1, "AWACS_PATROL", "Awacs Patrol"},
    {25, -1, "JSTARS_PATROL", "Jstars Patrol"},
    {26, -1, "SUPPLY_DROP", "Supply drop, 250 ft"},
    {-1, -1, "PWAYPOINT", ""},
};

// The key GBU24 appears at positions 8 and 19, so FirstRowOfKey(WEAPON, 19) gives 8 and a weapon
// saved from row 19 reads back as row 8; WithoutRepeatedKeys drops row 19 from a list for that
// reason.
const TKeywordRow WEAPON[] = {
    {0, -1, "", "Empty"},
    {1, -1, "AIM9X", "AIM 9x Sidewinder"},
    {2, -1, "ASRAAM", "Asraam"},
    {3, -1, "AIM120C", "AIM 120 AMRAAM C"},
    {4, -1, "AIM120R", "AIM 120 AMRAAM R"},
    {5, -1, "AGM65G", "AGM 65G Maverick"},
    {6, -1, "AGM84A", "AGM 84A Harpoon"},
    {7, -1, "AGM88", "AGM 88 Harm"},
    {8, -1, "GBU24", "GBU 24 LGM"},
    {9, -1, "WING_FUEL", "Fuel Tank"},
    {10, -1, "CENTRE_FUEL", "Centre Fuel"},
    {11, -1, "JDAM", "JDAM"},
    {12, -1, "LAU68", "LAU 68 Rocket Pod"},
    {13, -1, "MK82R", "MK 82R Retarded Bomb"},
    {14, -1, "MK82F", "MK 82F Freefall Bomb"},
    {15, -1, "MK83F", "MK 83F Freefall Bomb"},
    {16, -1, "MK20", "MK 20 Cluster Bomb"},
    {17, -1, "ALARM", "ALARM"},
    {18, -1, "CRV7", "CRV7 rockets"},
    {19, -1, "GBU24", "GBU24 paveway"},
    {20, -1, "DURANDAL", "DURANDAL antirunway"},
    {21, -1, "R27ER", "russian R27ER"},
    {22, -1, "R27ET", "russian R27ET"},
    {23, -1, "R73", "russian R73 Archer"},
    {24, -1, "R77", "russian R77"},
    {25, -1, "R77R", "russian R77R"},
    {26, -1, "B8W", "russian B8W rockets"},
    {27, -1, "KH58", "russian KH58 missile"},
    {28, -1, "KH31A", "russian KH31A missile"},
    {29, -1, "FAB500F", "russian FAB500F freefall bomb"},
    {30, -1, "FAB500R", "russian FAB500R retarded bomb"},
    {31, -1, "KAB500F", "russian KAB500F small lgb"},
    {32, -1, "KAB1500", "russian KAB1500 large lgb"},
    {33, -1, "RBK500", "russian RBK500 cluster bomb"},
    {34, -1, "TIALD_POD", "Tiald pod"},
    {-1, -1, "WEAPON", ""},
};

// Ids skip 1 and 2, so position and Id differ from row 1 on: position 1 holds Id 3 and position 35
// holds Id 35 + 2 = 37. Anything that needs the game's number must read the Id column, not use the
// stored position.
const TKeywordRow LOADOUT[] = {
    {0, -1, "", "No weapons"},
    {3, -1, "CUSTOM", "Custom Weapons loadout"},
    {4, -1, "STANDARD A2A1", "Air to Air"},
    {5, -1, "STANDARD A2A2", "Air to Air with extended fuel"},
    {6, -1, "STANDARD A2A1S", "Air to Air (stealthy)"},
    {7, -1, "STANDARD A2A2S", "Air to Air with fewer weapons (stealthy)"},
    {8, -1, "STANDARD A2A3S", "Air to Air with radar missles only (stealthy)"},
    {9, -1, "STANDARD AFD1", "Airfield Denial with unguided bombs"},
    {10, -1, "STANDARD AFD2", "Airfield Denial with guided bombs"},
    {11, -1, "STANDARD AFD3", "Airfield Denial"},
    {12, -1, "STANDARD AFD1D", "Airfield Denial with drones"},
    {13, -1, "STANDARD AFD2D", "Airfield Denial with drones"},
    {14, -1, "STANDARD BAI1", "Battlefield Air Interdiction with unguided bombs"},
    {15, -1, "STANDARD BAI2", "Battlefield Air Interdiction with rockets"},
    {16, -1, "STANDARD BAI3", "Battlefield Air Interdiction with freefall bombs"},
    {17, -1, "STANDARD BAI4", "Battlefield Air Interdiction"},
    {18, -1, "STANDARD SHP1", "Ship attack with guided missles"},
    {19, -1, "STANDARD SHP2", "Ship attack with rockets"},
    {20, -1, "STANDARD SHP1S", "Ship attack with guided missles (stealthy)"},
    {21, -1, "STANDARD SHP1D", "Ship attack with drones"},
    {22, -1, "STANDARD SHP2D", "Ship attack with drones"},
    {23, -1, "STANDARD CAS1", "Combat Air Support with guided missles"},
    {24, -1, "STANDARD CAS2", "Combat Air Support with rockets"},
    {25, -1, "STANDARD MOB1", "Mobile attack with rockets"},
    {26, -1, "STANDARD MOB2", "Mobile attack with guided missles"},
    {27, -1, "STANDARD MOB3", "Mobile attack"},
    {28, -1, "STANDARD INTD1", "Ground attack with guided bombs"},
    {29, -1, "STANDARD INTD2", "Ground attack with unguided bombs"},
    {30, -1, "STANDARD INTD1S", "Ground attack with guided bombs (stealthy)"},
    {31, -1, "STANDARD INTD1D", "Ground attack with guided bombs (drones)"},
    {32, -1, "STANDARD INTD2D", "Ground attack with unguided bombs (drones)"},
    {33, -1, "STANDARD WW1", "Wild weasel with guided missles"},
    {34, -1, "STANDARD WW1D", "Wild weasel with drones"},
    {35, -1, "STANDARD FERRY", "Ferry (extra fuel)"},
    {-1, -1, "LOADOUT", ""},
};

// Names mostly put the unit before a comma and its role after it, the part ThreatTypeName is
// described as showing; rows such as Truck or Limosine have no comma. Extra is the map symbol
// class, as in PLANE.
const TKeywordRow GROUNDUNIT[] = {
    {0, -1, "", "No unit"},
    {1, 6, "AMX10RC", "AMX10RC, Self propelled gun"},
    {2, 6, "G6", "G6, Self propelled gun"},
    {3, 6, "M109", "M109, Self propelled gun"},
    {4, 6, "MLRS", "MLRS, Self propelled gun"},
    {5, 6, "JUG", "JUG, Armored fighting vehicle"},
    {6, 6, "M_163_VULCAN", "M 163 Vulcan, Armoured personel carrier"},
    {7, 8, "CHALENGER", "Chalenger, Tank"},
    {8, 8, "M1", "M1, Tank"},
    {9, 8, "T80", "T80, Tank"},
    {10, 6, "BMP_3", "BMP, Armoured personel carrier"},
    {11, 6, "BMZ", "BMZ, Armoured personel carrier"},
    {12, 6, "BRDM2", "BRD, Armoured personel carrier"},
    {13, 6, "WARRIOR", "WARRIOR, Armoured personel carrier"},
    {14, 10, "HUMVEE", "Humvee, Supply vehicle"},
    {15, 9, "BEDFORD_1", "Bedford, Supply vehicle"},
    {16, 6, "CHAPPARAL", "Chapparal, Anti aircraft vehicle"},
    {17, 6, "CROTALE", "Crotale, Anti aircraft vehicle"},
    {18, 6, "JERNAS", "Jernas, Anti aircraft vehicle"},
    {19, 6, "PATRIOT_1", "Patriot, Anti aircraft vehicle"},
    {20, 6, "PATRIOT_2", "Patriot, Anti aircraft controller"},
    {21, 6, "ROLAND", "Roland, Anti aircraft vehicle"},
    {22, 7, "SS23", "SS23, Anti aircraft vehicle"},
    {23, 7, "SA_6", "SA 6, Anti aircraft vehicle"},
    {24, 7, "SA_11", "SA 11, Anti aircraft vehicle"},
    {25, 7, "SA_17", "SA 17, Anti aircraft vehicle"},
    {26, 6, "ZSU_23_4_SHILKA", "ZSU 23, Anti aircraft vehicle"},
    {27, 11, "DELIMO", "Limosine"},
    {28, 11, "DETRAIN", "Train"},
    {29, 9, "TRUCK", "Truck"},
    {30, 9, "FIRE_TRUCK", "Fire Truck"},
    {31, 9, "TRACTOR", "Tractor"},
    {32, 9, "FUEL_TANKER", "Fuel Truck"},
    {33, 2, "INVINCIBLE", "INVINCIBLE, Carrier"},
    {34, 2, "NIMITZ", "NIMITZ, Carrier"},
    {35, 2, "CHARLES", "CHARLES DE GAUL, Carrier"},
    {36, 2, "WASP", "WASP, Carrier"},
    {37, 1, "TYPE23", "TYPE23, Destroyer"},
    {38, 1, "TYPE42", "TYPE42, Destroyer"},
    {39, 1, "GEPARD", "GEPARD, Destroyer"},
    {40, 1, "OLIVER", "OLIVER H. PERRY, Destroyer"},
    {41, 1, "ANGLO", "ANGLO, Destroyer"},
    {42, 1, "LAFAY", "LA FAYETTE, Destroyer"},
    {43, 1, "ARLEIGH", "ARLEIGH BURKE, Cruiser"},
    {44, 1, "VANGUARD", "VANGUARD, Cruiser"},
    {45, 0, "AVENGR", "AVENGER, Gun boat"},
    {46, 0, "LCAC", "Lite Assault hover craft"},
    {47, 2, "KUZNETSOV", "KUZNETSOV, Carrier"},
    {48, 1, "UDALOY", "UDALOY, Cruiser"},
    {49, 1, "NANUCHK", "NANUCHK, Cruiser"},
    {50, 1, "NEUTRASHIMY", "NEUTRASHIMY, Cruiser"},
    {51, 1, "KIROV", "KIROV, Destroyer"},
    {52, 1, "SLAVA", "SLAVA, Destroyer"},
    {53, 1, "AKULA", "AKULA, Destroyer"},
    {54, 1, "ROPUCH", "ROPUCH, Small cruiser"},
    {55, 1, "IVAN", "IVAN, Chopper carrier"},
    {56, 0, "POMORNK", "POMORNK, Hower craft"},
    {57, 0, "SES", "SES, Small landing craft"},
    {58, 4, "SPY", "Spy boat"},
    {59, 4, "OILBIG", "Large oil tanker"},
    {60, 4, "OILSMALL", "Small oil ship"},
    {61, 3, "FERRY", "Ferry/passenger ship"},
    {62, 3, "HOSPITAL", "Medical ship"},
    {63, 4, "TRAWLER", "Comercial fishing boat"},
    {64, 4, "CONSHP", "Container transport ship"},
    {65, 5, "DHOW", "Sail boat"},
    {66, 1, "DERGACH", "DERGACH"},
    {67, 1, "OSA2", "OSA2"},
    {68, 1, "USALT", "USALT"},
    {-1, -1, "GROUNDUNIT", ""},
};

const TKeywordRow GWAYPOINT[] = {
    {0, -1, "GOTO", "Move"},
    {1, -1, "WAIT", "Wait"},
    {2, -1, "FOLLOW_ROUTE", "On route"},
    {3, -1, "ATTACK", "Attack ground"},
    {4, -1, "DEPLOY", "Attack "},
    {-1, -1, "GWAYPOINT", ""},
};

const TKeywordRow FORMATION[] = {
    {0, -1, "NO_FORMATION", "No formation"},
    {1, -1, "PARKING", "Parking"},
    {2, -1, "WEDGE", "Wedge"},
    {3, -1, "FORWARD_WEDGE", "Forward wedge"},
    {4, -1, "COLUMN", "Column"},
    {5, -1, "CLOSE_COLUMN", "Close column"},
    {6, -1, "LATERAL_COLUMN", "Lateral column"},
    {7, -1, "LEFT_ECHELON", "Left echelon"},
    {8, -1, "RIGHT_ECHELON", "Right echelon"},
    {9, -1, "FORWARD_ECHELON", "Forward echelon"},
    {10, -1, "WIDE_IN_DEPTH", "Wide in depth"},
    {11, -1, "IN_DEPTH", "In depth"},
    {12, -1, "COIL", "Coil"},
    {13, -1, "FLOTILLA_1", "Flotilla"},
    {-1, -1, "FORMATION", ""},
};

// Lists of this table are the ones filled with withDefault false, so a failure slot with no
// current row shows no selection instead of falling back to HUD.
const TKeywordRow FAILURE[] = {
    {0, -1, "HUD", "HUD"},
    {1, -1, "MFD1", "MFD1"},
    {2, -1, "MFD2", "MFD2"},
    {3, -1, "MFD3", "MFD3"},
    {4, -1, "MFD4", "MFD4"},
    {5, -1, "MFD5", "MFD5"},
    {6, -1, "MFD6", "MFD6"},
    {7, -1, "MFD7", "MFD7"},
    {8, -1, "COMMUNICATIONS", "Communications"},
    {9, -1, "RADAR", "Radar"},
    {10, -1, "WEAPONS_BAY", "Weapons bay"},
    {11, -1, "PRESSURIZATION", "Pressurization"},
    {12, -1, "HYDRAULICS", "Hydraulics"},
    {13, -1, "AUX_POWER_UNIT", "Auxilary power unit"},
    {14, -1, "AC_GENERATORS", "AC generators"},
    {15, -1, "REHEAT_FIRE_LEFT", "Left reheater (fire)"},
    {16, -1, "REHEAT_FIRE_RIGHT", "Right reheater (fire)"},
    {17, -1, "VECTORED_THRUST", "Vectored thrust"},
    {18, -1, "AIRBRAKE", "Airbrake"},
    {19, -1, "CONTROL_SURFACES", "Control surfaces"},
    {20, -1, "UNDERCARRIAGE", "Undercarriage"},
    {21, -1, "WHEEL_BRAKES", "Wheels brake"},
    {22, -1, "NOSE_WHEEL_STEERING", "Nose wheel steering"},
    // Failures the generator strikes with that the editor's own rows lack.
    {23, -1, "ENGINE_FIRE_LEFT", "Left engine (fire)"},
    {24, -1, "ENGINE_FIRE_RIGHT", "Right engine (fire)"},
    {-1, -1, "FAILURE", ""},
};

const TKeywordRow PROTAGONIST[] = {
    {0, -1, "", "No coalition"},
    {1, -1, "NATO", "Nato"},
    {2, -1, "SOVIET", "Soviet"},
    {3, -1, "ARAB_COALITION", "Arab Coalition"},
    {4, -1, "ARAB_RUSSIAN_COALITION", "Arab/Russian Coalition"},
    {5, -1, "ARAB_ASIAN_COALITION", "Arab/Asian Coalition"},
    {6, -1, "NEUTRAL_NATIONS", "Neutral Nations"},
    {-1, -1, "PROTAGONIST", ""},
};

const TKeywordRow ALLIANCE[] = {
    {0, -1, "ENEMY", "Enemy"},
    {1, -1, "ALLY", "Allied"},
    {2, -1, "NEUTRAL", "Neutral"},
    {-1, -1, "ALLIANCE", ""},
};

// Keys repeat here: HOHOT at 44 and 57, SHAR at 61 and 71, SABAA at 64 and 75. A file stores only
// the key, so the later row of each pair reads back as the earlier one, e.g.
// FirstRowOfKey(CALLSIGN, 71) gives 61.
const TKeywordRow CALLSIGN[] = {
    {0, -1, "WOLF", "Wolf"},
    {1, -1, "BLACKACE", "Blackace"},
    {2, -1, "EAGLE", "Eagle"},
    {3, -1, "AMBER", "Amber"},
    {4, -1, "BLADE", "Blade"},
    {5, -1, "COMBAT", "Combat"},
    {6, -1, "GHOST", "Ghost"},
    {7, -1, "STRIKER", "Striker"},
    {8, -1, "ECHO", "Echo"},
    {9, -1, "VOODOO", "Voodoo"},
    {10, -1, "BULLET", "Bullet"},
    {11, -1, "ARCHER", "Archer"},
    {12, -1, "TIGER", "Tiger"},
    {13, -1, "COCA", "Coca"},
    {14, -1, "BEAST", "Beast"},
    {15, -1, "RAID", "Raid"},
    {16, -1, "INDIAN", "Indian"},
    {17, -1, "JOLLEY", "Jolley"},
    {18, -1, "RILEY", "Riley"},
    {19, -1, "LOAD", "Load"},
    {20, -1, "HERKY", "Herky"},
    {21, -1, "SLIP", "Slip"},
    {22, -1, "MAGIC", "Magic"},
    {23, -1, "CARPET", "Carpet"},
    {24, -1, "TEXACO", "Texaco"},
    {25, -1, "CAPON", "Capon"},
    {26, -1, "JINK", "Jink"},
    {27, -1, "BAMA", "Bama"},
    {28, -1, "IVANA", "Ivana"},
    {29, -1, "YURI", "Yuri"},
    {30, -1, "ZHUKOV", "Zhukov"},
    {31, -1, "MOLOT", "Molot"},
    {32, -1, "NIKITA", "Nikita"},
    {33, -1, "RASPUTIN", "Rasputin"},
    {34, -1, "KARA", "Kara"},
    {35, -1, "PETRAVICH", "Petravich"},
    {36, -1, "IVAN", "Ivan"},
    {37, -1, "GORKI", "Gorki"},
    {38, -1, "KURSK", "Kursk"},
    {39, -1, "KAZAN", "Kazan"},
    {40, -1, "LUGA", "Luga"},
    {41, -1, "MOSCOW", "Moscow"},
    {42, -1, "KIEV", "Kiev"},
    {43, -1, "VLADIMIR", "Vladimir"},
    {44, -1, "HOHOT", "Hotot"},
    {45, -1, "DUBNA", "Dubna"},
    {46, -1, "URAD", "Urad"},
    {47, -1, "TIANSHUI", "Tianshui"},
    {48, -1, "YOUQI", "Youqi"},
    {49, -1, "BAYAN", "Bayan"},
    {50, -1, "ZHOUZHI", "Zhouzhi"},
    {51, -1, "HARBIN", "Harbin"},
    {52, -1, "JILIN", "Jilin"},
    {53, -1, "FUSHIN", "Fushin"},
    {54, -1, "FUXIN", "Fuxin"},
    {55, -1, "BEJING", "Bejing"},
    {56, -1, "XIAN", "Xian"},
    {57, -1, "HOHOT", "Hotot"},
    {58, -1, "DATONG", "Datong"},
    {59, -1, "MUMTAZ", "Mumtaz"},
    {60, -1, "KHAMAS", "Khamas"},
    {61, -1, "SHAR", "Shar"},
    {62, -1, "SITTA", "Sitta"},
    {63, -1, "TAMANTA", "Tamanta"},
    {64, -1, "SABAA", "Sabaa"},
    {65, -1, "ALFEEN", "Alfeen"},
    {66, -1, "WAHID", "Wahid"},
    {67, -1, "KHAMSA", "Khamsa"},
    {68, -1, "ARBAA", "Arbaa"},
    {69, -1, "ASHRA", "Ashra"},
    {70, -1, "KWAYYIS", "Kwayyis"},
    {71, -1, "SHAR", "Shar"},
    {72, -1, "AL_ITNEEN", "Al Itneen"},
    {73, -1, "GHAALI", "Ghaali"},
    {74, -1, "KHALAZ", "Khalaz"},
    {75, -1, "SABAA", "Sabaa"},
    {76, -1, "SHURTA", "Shurta"},
    {77, -1, "MAKTAB", "Maktab"},
    {78, -1, "AL_JUMA", "Al Juma"},
    {79, -1, "SHAZAM", "Shazam"},
    {80, -1, "AL_ARBIA", "Al Arbia"},
    // Callsigns the generator gives that the editor's own rows lack: a flight
    // that holds one keeps it. No nation offers them.
    {81, -1, "IRON", "Iron"},
    {82, -1, "SPAD", "Spad"},
    {83, -1, "RESCUE", "Rescue"},
    {84, -1, "SANDY", "Sandy"},
    {85, -1, "TOWER", "Tower"},
    {86, -1, "ITNEEN", "Itneen"},
    {87, -1, "AS_SABT", "As Sabt"},
    {-1, -1, "CALLSIGN", ""},
};

const TKeywordRow ATTACK[] = {
    {0, -1, "NO_TARGET", "No target"},
    {1, -1, "ATTACK_MOBILE", "Attack mobile"},
    {2, -1, "ATTACK_STATIC", "Attack static"},
    {-1, -1, "ATTACK", ""},
};

const TKeywordRow GMISSION[] = {
    {0, -1, "GB_DEFAULT", "No mission"},
    {1, -1, "GB_CONVOY", "Convoy"},
    {2, -1, "GB_RECCE", "Reconnaissance"},
    {3, -1, "GB_AREA_DENIAL", "Defend area"},
    {4, -1, "GB_AREA_ATTACK", "Attack area"},
    {5, -1, "GB_SCUD", "Scud attack"},
    {-1, -1, "GMISSION", ""},
};

const TKeywordRow GROUPCLASS[] = {
    {0, -1, "GBASED", "Ground unit"},
    {1, -1, "SHIP", "Ship"},
    {2, -1, "SAM", "Sam"},
    {-1, -1, "GMISSION", ""},
};

const TKeywordRow GROLE[] = {
    {0, -1, "WAITING", "Waiting"},
    {1, -1, "DRIVING", "Driving"},
    {2, -1, "SAILING", "Sailing"},
    {3, -1, "ATTACKING_PLANES", "Attacking planes"},
    {-1, -1, "GROLE", ""},
};

// As in LOADOUT, Ids skip a value: position 1 holds Id 2, so positions from 1 onward sit one below
// their Ids. Extra splits the rows into ground (1) and naval (2) kinds, as the header states.
const TKeywordRow UNITTYPE[] = {
    {0, 1, "Ground AAA", "AAA"},
    {2, 1, "Ground Combat", "Ground Combat"},
    {3, 1, "Ground Supply", "Ground Supply"},
    {4, 1, "Ground Civillian", "Ground Civillian"},
    {5, 2, "Naval Combat", "Naval Combat"},
    {6, 2, "Naval Civillian", "Naval Civillian"},
    {-1, -1, "UNITTYPE", ""},
};

const TKeywordRow PILOT[] = {
    {0, -1, "LEAD", ""},
    {1, -1, "TWO", ""},
    {2, -1, "THREE", ""},
    {3, -1, "FOUR", ""},
    {-1, -1, "PILOT", ""},
};
// clang-format on

namespace {

// Only the Id is tested, so the terminator's Key, which repeats the table's name, is never matched
// by the lookups: every loop stops on this row before comparing it.
bool IsTerminator(const TKeywordRow& row) {
    return row.Id == -1;
}

// Bounds a position to 0 through RowCount - 1; negative positions and the terminator's own
// position are both refused. RowCount walks the whole table on each call, so every bounded lookup
// costs a pass over the table.
bool InTable(const TKeywordRow* table, int position) {
    return position >= 0 && position < RowCount(table);
}

} // namespace

// Counts rows until the terminator, so a table missing that row would be read past its end. For
// example RowCount(ALLIANCE) is 3 and RowCount(NATION) is 15.
int RowCount(const TKeywordRow* table) {
    int count = 0;
    while (!IsTerminator(table[count])) ++count;
    return count;
}

// A position from a damaged document must not read past the terminator, so it gives "".
const char* KeyOf(const TKeywordRow* table, int position) {
    return InTable(table, position) ? table[position].Key : "";
}

// The position, not the Id, selects the row: NameOf(LOADOUT, 1) gives "Custom Weapons loadout"
// although that row's Id is 3.
const char* NameOf(const TKeywordRow* table, int position) {
    return InTable(table, position) ? table[position].Name : "";
}

// The first row whose Key matches, ignoring ASCII case, wins, so "sa_6" in GROUNDUNIT gives 23 and
// a repeated key always reads back as its earliest row. A miss also gives 0, which callers cannot
// tell apart from a real match on row 0.
int PositionOfKey(const TKeywordRow* table, std::string_view text) {
    for (int i = 0; !IsTerminator(table[i]); ++i)
        if (EqualNoCase(table[i].Key, text)) return i;
    return 0;
}

// Names repeat in some tables, e.g. "Airfield Denial with drones" at LOADOUT positions 12 and 13,
// or "Shar" twice in CALLSIGN; this search then always returns the earlier position.
int PositionOfName(const TKeywordRow* table, std::string_view text) {
    for (int i = 0; !IsTerminator(table[i]); ++i)
        if (EqualNoCase(table[i].Name, text)) return i;
    return 0;
}

// Lists every row in table order, so each item's index equals its row position and Selected is
// both at once. current marks the row to select; the fallback below decides what happens when it
// matches nothing.
TListFill FillList(const TKeywordRow* table, int current, bool withDefault) {
    TListFill fill;
    for (int i = 0; !IsTerminator(table[i]); ++i) {
        fill.Items.emplace_back(table[i].Name);
        fill.Positions.push_back(i);
        if (i == current) fill.Selected = i;
    }
    // A real current that matched no row, such as 99, still falls back to the first item even when
    // withDefault is false; only NoCurrent together with withDefault false leaves Selected at -1.
    const bool wantsSelection = current != NoCurrent || withDefault;
    if (fill.Selected < 0 && wantsSelection && !fill.Items.empty()) fill.Selected = 0;
    return fill;
}

// Each allow string is a row of characters indexed by table position; a row is listed only when
// every string holds '1' at its index. An empty allow vector admits every row, since the inner
// loop then never refuses one.
TListFill FillFilteredList(const TKeywordRow* table, const std::vector<std::string_view>& allow,
                           int current) {
    TListFill fill;
    for (int i = 0; !IsTerminator(table[i]); ++i) {
        // The current row is listed even when the rules refuse it, so a document value never
        // disappears from its own list.
        bool admitted = i == current;
        if (!admitted) {
            admitted = true;
            for (std::string_view rule : allow)
                if (static_cast<std::size_t>(i) >= rule.size() || rule[i] != '1') admitted = false;
        }
        if (!admitted) continue;
        // Rows are skipped, so Selected is an item index, not a row position; it is taken before
        // the item is added, making it the index that item receives.
        if (i == current) fill.Selected = static_cast<int>(fill.Items.size());
        fill.Items.emplace_back(table[i].Name);
        fill.Positions.push_back(i);
    }
    // Unlike FillList there is no withDefault here: a NoCurrent or unmatched current always
    // selects the first admitted item, and only an empty list keeps -1.
    if (fill.Selected < 0 && !fill.Items.empty()) fill.Selected = 0;
    return fill;
}

// A position outside the table, NoCurrent included, comes back unchanged. Otherwise only earlier
// rows are scanned, so the result is never above position; e.g. CALLSIGN 57 gives 44, and a row
// with a unique key gives itself.
int FirstRowOfKey(const TKeywordRow* table, int position) {
    if (position < 0 || position >= RowCount(table)) return position;
    for (int i = 0; i < position; ++i)
        if (EqualNoCase(table[i].Key, table[position].Key)) return i;
    return position;
}

// Keeps the first item of each key in list order and drops later ones; fill is taken by value and
// a new fill is built, so the caller's list is left as it was.
TListFill WithoutRepeatedKeys(const TKeywordRow* table, TListFill fill) {
    TListFill kept;
    for (size_t i = 0; i < fill.Items.size(); ++i) {
        // When Positions is shorter than Items, the item index is taken as the row position, as it
        // is for a list from FillList.
        const int position = i < fill.Positions.size() ? fill.Positions[i] : static_cast<int>(i);
        int same = -1;
        // Keys are compared against the rows of items already kept, ignoring ASCII case, so a
        // dropped item finds the kept item that shares its key, e.g. WEAPON row 19 finds row 8.
        for (size_t k = 0; k < kept.Items.size() && same < 0; ++k)
            if (EqualNoCase(table[kept.Positions[k]].Key, table[position].Key))
                same = static_cast<int>(k);
        // A selected item that is dropped passes its selection to the kept item with its key; a
        // kept one gets its new index. In the full WEAPON list, Selected 19 becomes 8, and
        // Selected 20 becomes 19 because one item before it was dropped. Selected -1 never matches
        // an index and stays -1.
        if (static_cast<int>(i) == fill.Selected)
            kept.Selected = same >= 0 ? same : static_cast<int>(kept.Items.size());
        if (same >= 0) continue;
        kept.Items.push_back(fill.Items[i]);
        kept.Positions.push_back(position);
    }
    return kept;
}
