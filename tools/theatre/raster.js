// Country polygons turned into a label grid over the map, at a finer grid than the map's pixels
// so that the pictures can have smooth coasts and borders.
'use strict';

const topojson = require('topojson-client');

// Labels of the grid: the territory map's nations in the order of their green bands, then the
// other land. Sea is 0.
const SEA = 0;
const NATIONS = ['EG', 'SD', 'ER', 'ET', 'DJ', 'SO', 'YE', 'SA'];
const OTHER = NATIONS.length + 1;
const labelOf = (code) => NATIONS.indexOf(code) + 1;

// Natural Earth names of the countries that the theatre's nations stand for. The game's world
// is older than today's borders: South Sudan is part of Sudan and Somaliland of Somalia.
const NATION_OF_COUNTRY = {
    Egypt: 'EG',
    Sudan: 'SD',
    'S. Sudan': 'SD',
    Eritrea: 'ER',
    Ethiopia: 'ET',
    Djibouti: 'DJ',
    Somalia: 'SO',
    Somaliland: 'SO',
    Yemen: 'YE',
    'Saudi Arabia': 'SA',
};

function polygonsOf(geometry) {
    if (geometry.type === 'Polygon') return [geometry.coordinates];
    if (geometry.type === 'MultiPolygon') return geometry.coordinates;
    return [];
}

function ringBoxOverlaps(ring, box) {
    let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
    for (const [x, y] of ring) {
        x0 = Math.min(x0, x); x1 = Math.max(x1, x);
        y0 = Math.min(y0, y); y1 = Math.max(y1, y);
    }
    return x1 >= box[0] && x0 <= box[2] && y1 >= box[1] && y0 <= box[3];
}

// Fills one polygon (outer ring and holes, even-odd) into the grid with a label. toGrid turns
// (lon, lat) into fractional grid coordinates (x right, y down).
function fillPolygon(grid, size, rings, label, toGrid) {
    const edges = [];
    for (const ring of rings) {
        const pts = ring.map(([lon, lat]) => toGrid(lon, lat));
        for (let i = 0; i + 1 < pts.length; i++) edges.push([pts[i], pts[i + 1]]);
    }
    let top = Infinity, bottom = -Infinity;
    for (const [a, b] of edges) {
        top = Math.min(top, a[1], b[1]);
        bottom = Math.max(bottom, a[1], b[1]);
    }
    const rowFrom = Math.max(0, Math.floor(top));
    const rowTo = Math.min(size - 1, Math.ceil(bottom));
    for (let row = rowFrom; row <= rowTo; row++) {
        const y = row + 0.5;
        const xs = [];
        for (const [a, b] of edges) {
            if ((a[1] <= y) === (b[1] <= y)) continue;
            xs.push(a[0] + ((y - a[1]) / (b[1] - a[1])) * (b[0] - a[0]));
        }
        xs.sort((p, q) => p - q);
        for (let k = 0; k + 1 < xs.length; k += 2) {
            const from = Math.max(0, Math.ceil(xs[k] - 0.5));
            const to = Math.min(size - 1, Math.ceil(xs[k + 1] - 0.5) - 1);
            for (let col = from; col <= to; col++) grid[row * size + col] = label;
        }
    }
}

// The label grid of the map at `scale` grid cells per map pixel. project turns (lon, lat) into
// catalogue pixels.
function rasterise(atlas, project, scale, box) {
    const size = 400 * scale;
    const grid = new Uint8Array(size * size);
    const toGrid = (lon, lat) => {
        const [x, y] = project(lon, lat);
        return [x * scale, (400 - y) * scale];
    };
    // Land first, as other land: it also covers any land that no country claims.
    const land = topojson.feature(atlas, atlas.objects.land);
    for (const f of land.features || [land])
        for (const poly of polygonsOf(f.geometry))
            if (ringBoxOverlaps(poly[0], box)) fillPolygon(grid, size, poly, OTHER, toGrid);
    const countries = topojson.feature(atlas, atlas.objects.countries).features;
    // Countries in name order so that overlaps, if any, always resolve the same way.
    countries.sort((a, b) => (a.properties.name < b.properties.name ? -1 : 1));
    for (const f of countries) {
        const code = NATION_OF_COUNTRY[f.properties.name];
        const label = code ? labelOf(code) : OTHER;
        for (const poly of polygonsOf(f.geometry))
            if (ringBoxOverlaps(poly[0], box)) fillPolygon(grid, size, poly, label, toGrid);
    }
    return { grid, size };
}

module.exports = { SEA, NATIONS, OTHER, labelOf, rasterise };
