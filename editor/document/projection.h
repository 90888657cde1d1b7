#pragma once

#include <string>

// The theatre map as a picture of real geography: an equirectangular fit of longitude and
// latitude to the game's airfields, bent by a thin-plate spline so that each well-known airfield
// lands exactly on the pixel the game gives it. The theatre data maker drew the map pictures and
// the territory with the same projection, so positions read back from it match the pictures.

struct TLatLon {
    double Lat = 0; // degrees, north positive
    double Lon = 0; // degrees, east positive
};

// A point of the map in map units (x east, y south from the top-left corner, 2048 per pixel),
// fractional.
struct TMapPos {
    double X = 0;
    double Y = 0;
};

// One airfield that the projection is fitted to: where it really is, and its catalogue pixel
// (x east, y north).
struct TProjectionAnchor {
    double Lat;
    double Lon;
    double X;
    double Y;
};
inline constexpr int ProjectionAnchorCount = 64;
extern const TProjectionAnchor ProjectionAnchors[ProjectionAnchorCount];

// The map point of a real location.
TMapPos MapOfLatLon(TLatLon where);
// The real location of a map point (the inverse of MapOfLatLon, to well under a metre).
TLatLon LatLonOfMap(TMapPos at);

// "11°36'N 43°09'E": whole degrees and minutes (rounded), UTF-8.
std::string FormatLatLon(TLatLon where);

// The real globe's figures. The game flies and times its legs on its own scale of 3 miles a
// map pixel instead, so leg figures come from MeasureLeg, not from these.
// Great-circle distance in nautical miles between two real locations.
double GreatCircleNm(TLatLon from, TLatLon to);
// The initial true course from one location to another, degrees in [0, 360).
double TrueCourse(TLatLon from, TLatLon to);
