#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document/geometry.h"
#include "document/projection.h"
#include "document/worldobjects.h"

namespace {

// The place of that name and category (0 the airfields, else the sites of that category).
const TPlaceRec* PlaceNamed(const char* name, int category) {
    if (category == 0) {
        for (int i = 0; i < AirfieldCount; ++i)
            if (std::strcmp(Airfields[i].Name, name) == 0) return &Airfields[i];
        return nullptr;
    }
    for (int i = 0; i < SiteCount; ++i)
        if (std::strcmp(Sites[i].Name, name) == 0 && Sites[i].Category == category)
            return &Sites[i];
    return nullptr;
}

TMapPos CentreOf(const TPlaceRec& place) {
    const TMapPoint p = PointOfCatalogue(place.X, place.Y);
    return {double(p.X), double(p.Y)};
}

} // namespace

// Places of the map, read back at the pixel the catalogue gives them, are where they really
// are (coordinates from an atlas, not from the theatre's data). Djibouti is its airport: the
// town's site symbol was moved three pixels off the airfield's pixel.
TEST(Projection, RealPlacesReadBackWithinATenthOfADegree) {
    struct Case {
        const char* Place;
        int Category;
        double Lat, Lon;
    };
    const std::vector<Case> cases = {
        {"Djibouti international", 0, 11.547, 43.159},
        {"Jeddah", 2, 21.543, 39.173},
        {"Aden", 1, 12.800, 45.033},
        {"Bur Sudan", 1, 19.616, 37.216}, // Port Sudan
    };
    for (const Case& c : cases) {
        const TPlaceRec* place = PlaceNamed(c.Place, c.Category);
        ASSERT_NE(place, nullptr) << c.Place;
        const TLatLon read = LatLonOfMap(CentreOf(*place));
        EXPECT_NEAR(read.Lat, c.Lat, 0.1) << c.Place;
        EXPECT_NEAR(read.Lon, c.Lon, 0.1) << c.Place;
    }
}

// The well-known airfields the map was fitted to land exactly on their pixels, and the
// inverse finds every location again, also between and beyond them.
TEST(Projection, FitsTheAnchorsAndInvertsEverywhere) {
    for (const TProjectionAnchor& a : ProjectionAnchors) {
        const TMapPos at = MapOfLatLon({a.Lat, a.Lon});
        EXPECT_NEAR(at.X, a.X * UnitsPerPixel, 1) << a.Lat << " " << a.Lon;
        EXPECT_NEAR(at.Y, (MapPixels - a.Y) * UnitsPerPixel, 1) << a.Lat << " " << a.Lon;
    }
    for (double lat = 9; lat <= 28; lat += 1.5) {
        for (double lon = 30; lon <= 48; lon += 1.5) {
            const TLatLon back = LatLonOfMap(MapOfLatLon({lat, lon}));
            EXPECT_NEAR(back.Lat, lat, 1e-6);
            EXPECT_NEAR(back.Lon, lon, 1e-6);
        }
    }
}

TEST(Projection, FormatsDegreesAndMinutes) {
    struct Case {
        TLatLon At;
        const char* Text;
    };
    const std::vector<Case> cases = {
        {{11.6, 43.15},
         "11\xC2\xB0"
         "36'N 43\xC2\xB0"
         "09'E"},
        {{9.0, 30.5},
         "09\xC2\xB0"
         "00'N 30\xC2\xB0"
         "30'E"},
        {{21.99999, 39.9999},
         "22\xC2\xB0"
         "00'N 40\xC2\xB0"
         "00'E"}, // minutes carry over
        {{-1.25, -0.5},
         "01\xC2\xB0"
         "15'S 00\xC2\xB0"
         "30'W"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatLatLon(c.At), c.Text);
}

// Along the equator and a meridian one degree is 60 nautical miles; the courses are the
// compass points.
TEST(Projection, GreatCircleDistanceAndCourse) {
    struct Case {
        TLatLon From, To;
        double Nm, Course;
    };
    const std::vector<Case> cases = {
        {{0, 40}, {0, 41}, 60.04, 90},    {{0, 40}, {0, 39}, 60.04, 270},
        {{10, 40}, {11, 40}, 60.04, 0},   {{12, 40}, {10, 40}, 120.08, 180},
        {{60, 0}, {60, 2}, 60.04, 89.13}, // at 60 degrees north two degrees make one, not east
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(GreatCircleNm(c.From, c.To), c.Nm, 0.05) << c.Nm;
        EXPECT_NEAR(TrueCourse(c.From, c.To), c.Course, 0.01) << c.Course;
    }
}
