/*
 * Holds the generator's fixed catalogues and the lookups over them: six airfields with their point
 * and runway name, a list of area targets and a list of airfield targets for each airfield, and
 * key tables for aircraft, ground units and ships. The target lists are spans over the constant
 * arrays, and the list at index i belongs to GenAirfields[i]. Entries are 1-based wherever they
 * cross the interface: PickStatic turns a 0-based draw into an entry, and PickEntry reads that
 * entry and the three entries its links name. Lookups given a value outside their table return an
 * empty key, an empty list or 0 instead of failing.
 */
#include "catalogues.h"

#include "random.h"

// clang-format off
const std::array<TGenAirfield, 6> GenAirfields = {{
    {"Lalibela", "Ethiopia", {198, 74, 59, -165}, "Lalibela Runway"},
    {"Mekele", "Ethiopia", {211, 133, 93, 12}, "Mekele Runway"},
    {"Serba", "Ethiopia", {233, 133, 78, 12}, "Serba Runway"},
    {"Obock", "Djibouti", {291, 133, 55, 12}, "Obock Runway"},
    {"Al Hudaydah", "Yemen", {285, 133, 118, 12}, "Al Hudaydah Runway"},
    {"Al Ittihad", "Yemen", {320, 74, 75, -165}, "Al Ittihad Runway"},
}};

namespace {

// Name, xs, xo, ys, yo, links. The sites' link patterns differ between
// lists; they are data and stay as they are.
// Lalibela, 27 entries
constexpr TGenStatic AreaTargets0[] = {
    {"Weapons Factory", 216, 172, 37, -214, {2, 3, 4}},
    {"Oil Well", 216, 211, 37, -113, {3, 4, 1}},
    {"Oil Processing Plant", 217, -70, 37, 115, {4, 1, 2}},
    {"Oil Processing Plant", 217, 36, 37, -68, {1, 2, 3}},
    {"Head Quarters", 241, -188, 51, 23, {6, 5, 6}},
    {"Nuclear Research Facility", 241, 191, 51, -381, {5, 6, 5}},
    {"Bridge", 244, 0, 50, 0, {7, 7, 7}},
    {"Hangar", 246, -133, 42, 28, {9, 10, 11}},
    {"Bunker", 246, 145, 42, 155, {10, 11, 8}},
    {"Small Hangar", 246, 166, 42, 153, {11, 8, 9}},
    {"Small Hangar", 246, 180, 42, 153, {8, 9, 10}},
    {"Hangar", 246, -133, 44, 28, {13, 14, 15}},
    {"Bunker", 246, 145, 44, 155, {14, 15, 12}},
    {"Small Hangar", 246, 166, 44, 153, {15, 12, 13}},
    {"Small Hangar", 246, 180, 44, 153, {12, 13, 14}},
    {"Bridge", 249, 0, 46, 0, {16, 16, 16}},
    {"Hangar", 250, -133, 44, 28, {18, 19, 20}},
    {"Bunker", 250, 145, 44, 155, {19, 20, 17}},
    {"Small Hangar", 250, 166, 44, 153, {20, 17, 18}},
    {"Small Hangar", 250, 180, 44, 153, {17, 18, 19}},
    {"Command Center", 250, -374, 53, 536, {22, 21, 22}},
    {"Communications Center", 250, 46, 53, 150, {21, 22, 21}},
    {"Bridge", 233, 0, 34, 0, {23, 23, 23}},
    {"Bridge", 210, 0, 40, 0, {24, 24, 24}},
    {"Bridge", 202, 0, 83, -480, {25, 25, 25}},
    {"Bridge", 195, 0, 44, 0, {26, 26, 26}},
    {"Dam", 239, 0, 48, 0, {27, 27, 27}},
};

// Mekele, 44 entries
constexpr TGenStatic AreaTargets1[] = {
    {"Bridge", 177, 0, 132, 0, {1, 1, 1}},
    {"Hangar", 179, -133, 135, 28, {3, 4, 2}},
    {"Small Hangar", 179, 166, 135, 153, {4, 2, 3}},
    {"Small Hangar", 179, 180, 135, 153, {2, 3, 4}},
    {"Bridge", 187, 0, 94, 0, {5, 5, 5}},
    {"Chemical Weapons Facility", 188, -46, 148, -5, {7, 6, 7}},
    {"Chemical Weapons Facility", 188, -32, 148, -2, {6, 7, 6}},
    {"Factory", 189, 329, 103, -296, {9, 8, 9}},
    {"Factory", 189, 473, 103, 49, {8, 9, 8}},
    {"Early Warning Radar", 189, -360, 118, 73, {11, 12, 10}},
    {"Early Warning Radar", 189, -350, 118, 74, {12, 10, 11}},
    {"Early Warning Radar", 189, -339, 118, 74, {10, 11, 12}},
    {"Chemical Weapons Facility", 194, -46, 130, -5, {14, 13, 14}},
    {"Chemical Weapons Facility", 194, -32, 130, -2, {13, 14, 13}},
    {"Control Tower", 195, -10, 132, -78, {16, 15, 16}},
    {"Hardened Shelter", 195, 101, 132, -224, {15, 16, 15}},
    {"Factory", 198, 329, 107, -296, {18, 17, 18}},
    {"Factory", 198, 473, 107, 49, {17, 18, 17}},
    {"Command Center", 202, -374, 91, 536, {20, 19, 20}},
    {"Communications Center", 202, 46, 91, 150, {19, 20, 19}},
    {"Storage Facility", 204, -47, 125, -104, {22, 21, 22}},
    {"Storage Facility", 204, -45, 125, -42, {21, 22, 21}},
    {"Control Tower", 204, -150, 138, 150, {24, 23, 24}},
    {"Weapon Storage Depot", 204, 130, 138, 110, {23, 24, 23}},
    {"Oil Storage Facility", 206, 190, 139, 230, {26, 27, 25}},
    {"Oil Storage Facility", 206, 190, 139, 240, {27, 25, 26}},
    {"Chemical Weapon Storage Facility", 206, 211, 139, 214, {25, 26, 27}},
    {"Bridge", 209, 0, 98, 0, {28, 28, 28}},
    {"Early Warning Radar", 209, -360, 109, 73, {30, 29, 30}},
    {"Early Warning Radar", 209, -339, 109, 74, {29, 30, 29}},
    {"Oil Well", 211, -125, 89, 426, {32, 33, 34}},
    {"Oil Storage", 211, -107, 89, 417, {33, 34, 31}},
    {"Early Warning Radar", 211, -64, 89, 575, {34, 31, 32}},
    {"Early Warning Radar", 211, 91, 89, 393, {31, 32, 33}},
    {"Warehouse", 213, -163, 131, 203, {36, 35, 36}},
    {"Warehouse", 213, 36, 131, -60, {35, 36, 35}},
    {"Hardened Shelter", 225, -48, 100, 86, {38, 39, 40}},
    {"Control Tower", 225, -10, 100, -78, {39, 40, 37}},
    {"Hangar", 225, 35, 100, -138, {40, 37, 38}},
    {"Hardened Shelter", 225, 101, 100, -224, {37, 38, 39}},
    {"Bridge", 202, 0, 83, 0, {41, 41, 41}},
    {"Bridge", 173, 0, 127, 0, {42, 42, 42}},
    {"Bridge", 172, 0, 137, 0, {43, 43, 43}},
    {"Bridge", 171, 0, 143, 0, {44, 44, 44}},
};

// Serba, 27 entries
constexpr TGenStatic AreaTargets2[] = {
    {"Oil Well", 237, -413, 101, 117, {2, 3, 4}},
    {"Oil Derrick", 237, -284, 101, 193, {3, 4, 1}},
    {"Oil Well", 237, -209, 101, -310, {4, 1, 2}},
    {"Oil Well", 237, 413, 101, -338, {1, 2, 3}},
    {"Factory", 267, 211, 95, -30, {6, 5, 6}},
    {"Port Loading Crane", 267, 401, 95, -93, {5, 6, 5}},
    {"Control Tower", 268, -10, 81, -78, {8, 9, 7}},
    {"Hangar", 268, 35, 81, -138, {9, 7, 8}},
    {"Hardened Shelter", 268, 101, 81, -224, {7, 8, 9}},
    {"Mersa Fatma Army Base", 231, -23, 119, -608, {11, 12, 13}},
    {"Mersa Fatma Army Base", 231, 23, 119, -567, {12, 13, 14}},
    {"Mersa Fatma Army Base", 231, -47, 119, -214, {13, 14, 15}},
    {"Mersa Fatma Army Base", 231, -100, 119, 11, {14, 15, 16}},
    {"Mersa Fatma Army Base", 231, -213, 119, 49, {15, 16, 17}},
    {"Mersa Fatma Army Base", 231, 108, 119, 159, {16, 17, 10}},
    {"Mersa Fatma Army Base", 231, 110, 119, 196, {17, 10, 11}},
    {"Mersa Fatma Army Base", 231, 291, 119, 296, {10, 11, 12}},
    {"Serba EW EWR", 232, -34, 79, -98, {19, 20, 21}},
    {"Serba EW EWR", 232, 36, 79, -68, {20, 21, 22}},
    {"Serba EW EWR", 232, 41, 79, -36, {21, 22, 23}},
    {"Serba EW EWR", 232, -165, 79, -26, {22, 23, 24}},
    {"Serba EW EWR", 232, 23, 79, -8, {23, 24, 25}},
    {"Serba EW EWR", 232, 103, 79, 95, {24, 25, 18}},
    {"Serba EW EWR", 232, 127, 79, 95, {25, 18, 19}},
    {"Serba EW EWR", 232, -70, 79, 115, {18, 19, 20}},
    {"Aseb Comm Site", 276, -99, 77, -95, {27, 26, 27}},
    {"Aseb Comm Site", 276, -41, 77, 15, {26, 27, 26}},
};

// Obock, 37 entries
constexpr TGenStatic AreaTargets3[] = {
    {"Refinery", 272, -187, 79, -176, {2, 3, 4}},
    {"Petroleum Storage", 272, 106, 79, -154, {3, 4, 1}},
    {"Refinery", 272, 402, 79, 95, {4, 1, 2}},
    {"Oil Processing Plant", 272, 466, 79, 169, {1, 2, 3}},
    {"Control Tower", 275, -150, 79, 150, {6, 7, 8}},
    {"Hangar", 275, -144, 79, 30, {7, 8, 9}},
    {"Large Hangar", 275, 80, 79, 223, {8, 9, 10}},
    {"Large Hangar", 275, 105, 79, 150, {9, 10, 11}},
    {"Building", 275, 130, 79, 110, {10, 11, 12}},
    {"Hardened Shelter", 275, 147, 79, 69, {11, 12, 5}},
    {"Building", 275, 185, 79, 30, {12, 5, 6}},
    {"Building", 275, 200, 79, -25, {5, 6, 7}},
    {"Storage Facility", 277, 138, 73, -66, {14, 15, 16}},
    {"Weapons Factory", 277, 172, 73, -214, {15, 16, 17}},
    {"Weapons Factory", 277, 211, 73, -113, {16, 17, 13}},
    {"Weapons Factory", 277, 216, 73, -214, {17, 13, 14}},
    {"Storage Facility", 277, 220, 73, -16, {13, 14, 15}},
    {"Bridge", 296, 0, 31, 0, {18, 18, 18}},
    {"Dikhil Army Base", 269, -23, 35, -608, {20, 21, 22}},
    {"Dikhil Army Base", 269, 23, 35, -567, {21, 22, 23}},
    {"Dikhil Army Base", 269, -43, 35, -566, {22, 23, 24}},
    {"Dikhil Army Base", 269, -47, 35, -214, {23, 24, 25}},
    {"Dikhil Army Base", 269, -62, 35, -49, {24, 25, 26}},
    {"Dikhil Army Base", 269, -100, 35, 11, {25, 26, 27}},
    {"Dikhil Army Base", 269, 93, 35, 67, {26, 27, 28}},
    {"Dikhil Army Base", 269, 64, 35, 107, {27, 28, 19}},
    {"Dikhil Army Base", 269, 110, 35, 196, {28, 19, 20}},
    {"Dikhil Army Base", 269, 291, 35, 296, {19, 20, 21}},
    {"Dikhil Industrial Complex", 266, 45, 39, -75, {30, 31, 32}},
    {"Dikhil Industrial Complex", 266, -104, 39, -47, {31, 32, 33}},
    {"Dikhil Industrial Complex", 266, 64, 39, -38, {32, 33, 34}},
    {"Dikhil Industrial Complex", 266, -59, 39, -35, {33, 34, 35}},
    {"Dikhil Industrial Complex", 266, 150, 39, 181, {34, 35, 36}},
    {"Dikhil Industrial Complex", 266, 179, 39, 192, {35, 36, 37}},
    {"Dikhil Industrial Complex", 266, 193, 39, 286, {36, 37, 29}},
    {"Dikhil Industrial Complex", 266, 222, 39, 291, {37, 29, 30}},
    {"Dikhil Industrial Complex", 266, 50, 39, 436, {29, 30, 31}},
};

// Al Hudaydah, 24 entries
constexpr TGenStatic AreaTargets4[] = {
    {"Loading Crane", 271, -168, 82, 384, {2, 3, 4}},
    {"Weapon Storage Warehouse", 271, 41, 82, 213, {1, 3, 4}},
    {"Loading Crane", 271, 95, 82, 402, {1, 2, 4}},
    {"Supply Warehouse", 271, 139, 82, 113, {1, 2, 3}},
    {"Weapons Factory", 284, 211, 123, -113, {6, 5, 6}},
    {"Weapons Factory", 284, 216, 123, -214, {5, 6, 5}},
    {"Oil Well", 304, 203, 136, -113, {8, 9, 10}},
    {"Building", 304, 234, 136, -237, {7, 9, 10}},
    {"Oil Pre-processing facility", 304, 239, 136, -191, {7, 8, 10}},
    {"Building", 304, 290, 136, -52, {7, 8, 9}},
    {"Control Tower", 307, -150, 135, 150, {12, 13, 14}},
    {"Hardened Shelter", 307, -144, 135, 30, {13, 14, 15}},
    {"Large Aircraft Hangar", 307, -101, 135, -71, {14, 15, 16}},
    {"Large Aircraft Hangar", 307, 80, 135, 223, {15, 16, 17}},
    {"Large Aircraft Hangar", 307, 105, 135, 150, {16, 17, 11}},
    {"Hardened Shelter", 307, 147, 135, 69, {17, 11, 12}},
    {"High Value Asset Bunker", 307, 212, 135, -85, {11, 12, 13}},
    {"Command Center", 308, -122, 113, 11, {19, 18, 19}},
    {"Building", 308, 110, 113, 196, {18, 19, 18}},
    {"Oil Well", 308, -125, 114, 426, {21, 20, 21}},
    {"Oil Well", 308, 117, 114, 625, {20, 21, 20}},
    {"Chemical Weapons Facility", 308, -46, 131, -5, {23, 22, 23}},
    {"Chemical Weapons Facility", 308, -32, 131, -2, {22, 23, 22}},
    {"Bridge", 308, 0, 84, 0, {24, 24, 24}},
};

// Al Ittihad, 28 entries
constexpr TGenStatic AreaTargets5[] = {
    {"Chemical Weapons Facility", 326, -46, 72, -5, {2, 1, 2}},
    {"Chemical Weapons Facility", 326, -32, 72, -2, {1, 2, 1}},
    {"Bridge", 347, 0, 96, 0, {3, 3, 3}},
    {"Bridge", 337, 0, 80, 0, {4, 4, 4}},
    {"Bridge", 328, 0, 76, 0, {5, 5, 5}},
    {"Bridge", 328, 0, 73, 0, {6, 6, 6}},
    {"Bridge", 319, 0, 77, 0, {7, 7, 7}},
    {"Marib High Dam Dam", 317, 0, 139, 0, {8, 8, 8}},
    {"Gahdir Tanker Terminal", 323, 40, 66, -942, {10, 11, 12}},
    {"Gahdir Tanker Terminal", 323, 93, 66, -942, {11, 12, 13}},
    {"Gahdir Tanker Terminal", 323, -368, 66, -555, {12, 13, 14}},
    {"Gahdir Tanker Terminal", 323, -368, 66, -502, {13, 14, 15}},
    {"Gahdir Tanker Terminal", 323, -852, 66, -42, {14, 15, 16}},
    {"Gahdir Tanker Terminal", 323, -852, 66, 11, {15, 16, 17}},
    {"Gahdir Tanker Terminal", 323, -856, 66, 37, {16, 17, 18}},
    {"Gahdir Tanker Terminal", 323, -823, 66, 38, {17, 18, 19}},
    {"Gahdir Tanker Terminal", 323, -857, 66, 118, {18, 19, 20}},
    {"Gahdir Tanker Terminal", 323, -889, 66, 163, {19, 20, 9}},
    {"Gahdir Tanker Terminal", 323, -791, 66, 199, {20, 9, 10}},
    {"Gahdir Tanker Terminal", 323, -889, 66, 200, {9, 10, 11}},
    {"Gahdir Desalination Plant", 324, 728, 67, -614, {22, 23, 24}},
    {"Gahdir Desalination Plant", 324, 781, 67, -614, {23, 24, 25}},
    {"Gahdir Desalination Plant", 324, 835, 67, -614, {24, 25, 26}},
    {"Gahdir Desalination Plant", 324, 889, 67, -614, {25, 26, 27}},
    {"Gahdir Desalination Plant", 324, 913, 67, -606, {26, 27, 28}},
    {"Gahdir Desalination Plant", 324, 912, 67, -578, {27, 28, 21}},
    {"Gahdir Desalination Plant", 324, 912, 67, -524, {28, 21, 22}},
    {"Gahdir Desalination Plant", 324, 912, 67, -471, {21, 22, 23}},
};

// Lalibela, 15 entries
constexpr TGenStatic AirfieldTargets0[] = {
    {"Control Tower", 198, -150, 59, 150, {2, 3, 4}},
    {"Command & Control Center", 198, -231, 59, 250, {1, 3, 4}},
    {"Hardened Shelter", 198, -144, 59, 30, {2, 4, 5}},
    {"Fuel Tank", 198, -180, 59, 90, {3, 5, 6}},
    {"Fuel Tank", 198, -173, 59, 98, {4, 6, 7}},
    {"Meteorlogical Equipment", 198, -165, 59, 425, {5, 7, 8}},
    {"Hardened Shelter", 198, -144, 59, 30, {6, 8, 9}},
    {"Large Aircraft Hangar", 198, -101, 59, -71, {7, 9, 10}},
    {"Large Aircraft Hangar", 198, 80, 59, 223, {8, 10, 11}},
    {"Large Aircraft Hangar", 198, 105, 59, 150, {9, 11, 12}},
    {"Weapon Storage Depot", 198, 130, 59, 110, {10, 12, 13}},
    {"Hardened Shelter", 198, 147, 59, 69, {11, 13, 14}},
    {"Weapon Storage Depot", 198, 185, 59, 30, {12, 14, 15}},
    {"Weapon Storage Depot", 198, 200, 59, -25, {13, 15, 1}},
    {"HVA Bunker", 198, 212, 59, -85, {14, 1, 2}},
};

// Mekele, 9 entries
constexpr TGenStatic AirfieldTargets1[] = {
    {"Control Tower", 211, -10, 93, -78, {2, 3, 4}},
    {"Command & Control Center", 211, 468, 93, 383, {3, 4, 5}},
    {"Hardened Shelter", 211, -48, 93, 86, {4, 5, 6}},
    {"Hangar", 211, 23, 93, 180, {5, 6, 7}},
    {"Hangar", 211, 35, 93, -138, {6, 7, 8}},
    {"Hardened Shelter", 211, 101, 93, -224, {7, 8, 9}},
    {"Hangar", 211, 185, 93, 400, {8, 9, 1}},
    {"Hangar", 211, 280, 93, 400, {9, 1, 2}},
    {"Hangar", 211, 395, 93, 190, {1, 2, 3}},
};

// Serba, 9 entries
constexpr TGenStatic AirfieldTargets2[] = {
    {"Control Tower", 233, -10, 78, -78, {2, 3, 4}},
    {"Command & Control Center", 233, 468, 78, 383, {3, 4, 5}},
    {"Hardened Shelter", 233, -48, 78, 86, {4, 5, 6}},
    {"Hangar", 233, 23, 78, 180, {5, 6, 7}},
    {"Hangar", 233, 35, 78, -138, {6, 7, 8}},
    {"Hardened Shelter", 233, 101, 78, -224, {7, 8, 9}},
    {"Hangar", 233, 185, 78, 400, {8, 9, 1}},
    {"Hangar", 233, 280, 78, 400, {9, 1, 2}},
    {"Hangar", 233, 395, 78, 190, {1, 2, 3}},
};

// Obock, 9 entries
constexpr TGenStatic AirfieldTargets3[] = {
    {"Control Tower", 291, -10, 55, -78, {2, 3, 4}},
    {"Command & Control Center", 291, 468, 55, 383, {3, 4, 5}},
    {"Hardened Shelter", 291, -48, 55, 86, {4, 5, 6}},
    {"Hangar", 291, 23, 55, 180, {5, 6, 7}},
    {"Hangar", 291, 35, 55, -138, {6, 7, 8}},
    {"Hardened Shelter", 291, 101, 55, -224, {7, 8, 9}},
    {"Hangar", 291, 185, 55, 400, {8, 9, 1}},
    {"Hangar", 291, 280, 55, 400, {9, 1, 2}},
    {"Hangar", 291, 395, 55, 190, {1, 2, 3}},
};

// Al Hudaydah, 9 entries
constexpr TGenStatic AirfieldTargets4[] = {
    {"Control Tower", 285, -10, 118, -78, {2, 3, 4}},
    {"Command & Control Center", 285, 468, 118, 383, {3, 4, 5}},
    {"Hardened Shelter", 285, -48, 118, 86, {4, 5, 6}},
    {"Hangar", 285, 23, 118, 180, {5, 6, 7}},
    {"Hangar", 285, 35, 118, -138, {6, 7, 8}},
    {"Hardened Shelter", 285, 101, 118, -224, {7, 8, 9}},
    {"Hangar", 285, 185, 118, 400, {8, 9, 1}},
    {"Hangar", 285, 280, 118, 400, {9, 1, 2}},
    {"Hangar", 285, 395, 118, 190, {1, 2, 3}},
};

// Al Ittihad, 15 entries
constexpr TGenStatic AirfieldTargets5[] = {
    {"Control Tower", 320, -150, 75, 150, {2, 3, 4}},
    {"Command & Control Center", 320, -231, 75, 250, {3, 4, 5}},
    {"Hardened Shelter", 320, -144, 75, 30, {4, 5, 6}},
    {"Fuel Tank", 320, -180, 75, 90, {5, 6, 7}},
    {"Fuel Tank", 320, -173, 75, 98, {6, 7, 8}},
    {"Meteorlogical Equipment", 320, -165, 75, 425, {7, 8, 9}},
    {"Hardened Shelter", 320, -144, 75, 30, {8, 9, 10}},
    {"Large Aircraft Hangar", 320, -101, 75, -71, {9, 10, 11}},
    {"Large Aircraft Hangar", 320, 80, 75, 223, {10, 11, 12}},
    {"Large Aircraft Hangar", 320, 105, 75, 150, {11, 12, 13}},
    {"Weapon Storage Depot", 320, 130, 75, 110, {12, 13, 14}},
    {"Hardened Shelter", 320, 147, 75, 69, {13, 14, 15}},
    {"Weapon Storage Depot", 320, 185, 75, 30, {14, 15, 1}},
    {"Weapon Storage Depot", 320, 200, 75, -25, {15, 1, 2}},
    {"HVA Bunker", 320, 212, 75, -85, {1, 2, 3}},
};

// clang-format on

constexpr std::array<TGenTargetList, 6> AreaLists = {AreaTargets0, AreaTargets1, AreaTargets2,
                                                     AreaTargets3, AreaTargets4, AreaTargets5};
// Both arrays run parallel to GenAirfields, so the order of their six lists must match it:
// AreaTargets(3) returns AreaTargets3, the list commented as Obock, and GenAirfields[3] is Obock.
constexpr std::array<TGenTargetList, 6> AirfieldLists = {AirfieldTargets0, AirfieldTargets1,
                                                         AirfieldTargets2, AirfieldTargets3,
                                                         AirfieldTargets4, AirfieldTargets5};

// Rows by type code; columns nation 1 (USA), nation 2 (RUSSIAN), any other nation.
constexpr std::array<std::array<std::string_view, 3>, 16> AircraftKeys = {{
    {"F22", "SU27", "JSF"},
    {"F18E", "MIG29M", "RAFALE"},
    {"F16", "MIG21", "AV8"},
    {"F15C", "SU37", "MIRAGE"},
    {"A10", "SU30", "SU30"},
    {"F15E", "SU25", "F16U"},
    {"EF2000", "RAFALE", "MIG35"},
    {"TORNADO", "MIG27", "MIG27"},
    {"E3", "A50", "A50"},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"AV8", "SU34", "F22"},
    {"MIRAGE", "MIG31", "MIG21"},
    {"E8", "E8", "E8"},
    {"KC135", "IL78R", "KC135"},
}};

// A ground unit key and the value of the group that must follow it, 0 when none does.
// GroundTypes[0], value 1, has FollowUp 2. The chains in the table are 1 -> 2, 7 -> 8 -> 14 and 9
// -> 10 -> 11.
struct TGroundType {
    // The unit key. Several values share a key; values 1, 5, 9 and 13 are all "SA_6".
    std::string_view Key;
    // A 1-based value into GroundTypes, or 0 when no group follows.
    int32_t FollowUp;
};

// Values 1..16.
constexpr std::array<TGroundType, 16> GroundTypes = {{
    {"SA_6", 2},
    {"T80", 0},
    {"SA_17", 0},
    {"ZSU_23_4_SHILKA", 0},
    {"SA_6", 0},
    {"SA_11", 0},
    {"SA_17", 8},
    {"M1", 14},
    {"SA_6", 10},
    {"T80", 11},
    {"M109", 0},
    {"ZSU_23_4_SHILKA", 0},
    {"SA_6", 0},
    {"AMX10RC", 0},
    {"SA_17", 0},
    {"ZSU_23_4_SHILKA", 0},
}};

// Values 1..13.
constexpr std::array<std::string_view, 13> ShipKeys = {
    "ANGLO", "ARLEIGH", "AVENGR", "GEPARD", "OLIVER", "TYPE23", "TYPE42",
    "ANGLO", "ARLEIGH", "AVENGR", "GEPARD", "OLIVER", "TYPE23"};

// Writes Xs, Ys, Xo, Yo, an order that differs from the struct's Xs, Xo, Ys, Yo. Lalibela's first
// area entry gives "216 37 172 -214".
std::string LinkText(const TGenStatic& e) {
    return std::to_string(e.Xs) + ' ' + std::to_string(e.Ys) + ' ' + std::to_string(e.Xo) + ' ' +
           std::to_string(e.Yo);
}

} // namespace

// Linear search for a name exactly equal to an airfield's Name, with case counting. The first
// match wins, and a name that matches none gives -1.
int AirfieldIndex(std::string_view name) {
    for (int i = 0; i < static_cast<int>(GenAirfields.size()); ++i) {
        // Compares the view with the const char* name through std::string_view equality, so the
        // whole name must match and a prefix does not.
        if (name == GenAirfields[i].Name) return i;
    }
    return -1;
}

// An index outside 0..5 gives an empty span rather than reading past AreaLists. The bound 6
// matches the size of both list arrays.
TGenTargetList AreaTargets(int airfield) {
    // The span is returned by value and points at static constexpr data, so it stays valid for the
    // life of the program.
    return airfield >= 0 && airfield < 6 ? AreaLists[airfield] : TGenTargetList{};
}

// Same bounds rule as AreaTargets, over the lists of targets on the airfields themselves.
TGenTargetList AirfieldTargets(int airfield) {
    return airfield >= 0 && airfield < 6 ? AirfieldLists[airfield] : TGenTargetList{};
}

// Reads one entry by its 1-based number. An entry of 0, a negative entry or one past the list's
// size returns the default pick (Entry 0, zero position, empty name and texts), and Entry 0 lets a
// caller tell that case apart.
TGenPick PickEntry(TGenTargetList list, int32_t entry) {
    TGenPick pick;
    // The comparison is done in int32_t after casting the size, so a negative entry is rejected
    // and does not wrap around.
    if (entry < 1 || entry > static_cast<int32_t>(list.size())) return pick;
    // Entry k lives at index k - 1.
    const TGenStatic& e = list[entry - 1];
    pick.Entry = entry;
    pick.Pos = e.Pos();
    pick.Name = e.Name;
    // Each of the three links is also a 1-based entry of the same list and is read with the same
    // offset, so every link must lie in 1..list.size(). Mekele's entry 2 has links {3, 4, 2}, so
    // its texts come from entries 3, 4 and 2, and the last of these is the entry itself.
    for (size_t i = 0; i < e.Links.size(); ++i)
        pick.AttackTexts[i] = LinkText(list[e.Links[i] - 1]);
    return pick;
}

// Turns a draw into an entry number and lets PickEntry read it. For a list of 9 entries
// GenRandom(9) is asked for a draw, and a draw of 8 picks entry 9, the last.
TGenPick PickStatic(TGenRandom& random, TGenTargetList list) {
    const auto k = random.GenRandom(static_cast<uint32_t>(list.size()));
    // The +1 moves the 0-based draw onto the 1-based entry numbering that PickEntry expects.
    return PickEntry(list, static_cast<int32_t>(k) + 1);
}

// A type outside 0..15 gives an empty key. Rows 9 to 11 hold empty strings, so those types also
// give an empty key even though they are in range.
std::string_view AircraftKey(int32_t nation, int32_t type) {
    if (type < 0 || type >= static_cast<int32_t>(AircraftKeys.size())) return {};
    // Nation 1 reads column 0 and nation 2 reads column 1. Every other nation, 0 and negative
    // values included, reads column 2: AircraftKey(5, 0) is "JSF" and AircraftKey(2, 4) is "SU30".
    const int column = nation == 1 ? 0 : nation == 2 ? 1 : 2;
    return AircraftKeys[type][column];
}

// Values run from 1 to 16, and value v reads GroundTypes[v - 1]. GroundUnitKey(9) is "SA_6" and
// GroundUnitKey(0) is empty.
std::string_view GroundUnitKey(int32_t value) {
    if (value < 1 || value > static_cast<int32_t>(GroundTypes.size())) return {};
    return GroundTypes[value - 1].Key;
}

// Values run from 1 to 13. Values 8 to 13 repeat the keys of values 1 to 6, so ShipUnitKey(8) and
// ShipUnitKey(1) both give "ANGLO".
std::string_view ShipUnitKey(int32_t value) {
    if (value < 1 || value > static_cast<int32_t>(ShipKeys.size())) return {};
    return ShipKeys[value - 1];
}

// A value outside 1..16 returns 0, the same result as a group that has no follow-up.
int32_t GroundFollowUp(int32_t value) {
    if (value < 1 || value > static_cast<int32_t>(GroundTypes.size())) return 0;
    // GroundFollowUp(7) is 8 and GroundFollowUp(8) is 14, so a 7 brings in two more groups after
    // it.
    return GroundTypes[value - 1].FollowUp;
}

// This set must hold exactly the nonzero FollowUp values of GroundTypes, which are 2, 8, 10, 11
// and 14. CreateGroundGroups redraws any of them, so these values reach a group only as a
// follow-up.
bool IsGroundFollowUp(int32_t value) {
    return value == 2 || value == 8 || value == 10 || value == 11 || value == 14;
}
