// Makes the theatre's data from Natural Earth country polygons: the territory map, the sea grid,
// the map pictures, the allegiance picture and the catalogue of places and static objects.
// Usage (from this folder): npm ci && node make.js
'use strict';

const fs = require('fs');
const path = require('path');
const { PNG } = require('pngjs');

const catalogue = require('./catalogue.js');
const generator = require('./generator_points.js');
const projection = require('./projection.js');
const raster = require('./raster.js');
const places = require('./places.js');
const pictures = require('./pictures.js');
const emit = require('./emit.js');

const ROOT = path.resolve(__dirname, '..', '..');
const SCALE = 4; // grid cells per map pixel for the pictures' smooth edges
const N = 400;
const { SEA, OTHER, NATIONS, labelOf } = raster;

function fail(message) {
    console.error('theatre: ' + message);
    process.exitCode = 1;
}

// --- Projection --------------------------------------------------------------------------

const fitted = catalogue.airfields
    .filter((a) => a[7])
    .map(([, , x, y, , lat, lon]) => ({ lon, lat, x, y }));
const project = projection.fit(fitted, 0);
const fold = projection.smallestJacobian(project, 28, 50, 7, 30, 0.25);
if (fold <= 0.2) fail('the projection folds or squeezes too much: ' + fold.toFixed(3));

// --- Territory -------------------------------------------------------------------------

const atlas = require('world-atlas/countries-10m.json');
const fine = raster.rasterise(atlas, project, SCALE, [20, 0, 60, 35]);
const size = fine.size;

// Territory pixel by majority of its fine cells; ties go to the lower label.
const territory = new Uint8Array(N * N);
for (let py = 0; py < N; py++) {
    for (let px = 0; px < N; px++) {
        const count = new Array(OTHER + 1).fill(0);
        for (let j = 0; j < SCALE; j++)
            for (let i = 0; i < SCALE; i++) count[fine.grid[(py * SCALE + j) * size + px * SCALE + i]]++;
        let best = 0;
        for (let l = 1; l <= OTHER; l++) if (count[l] > count[best]) best = l;
        territory[py * N + px] = best;
    }
}

const stamps = [];
// Makes a map pixel land of a nation, in the territory and in the fine grid the pictures use.
function stamp(px, py, label, why) {
    if (territory[py * N + px] === label) return;
    stamps.push(`${px},${py} ${NATIONS[label - 1] || 'other'} (${why})`);
    territory[py * N + px] = label;
    for (let j = 0; j < SCALE; j++)
        for (let i = 0; i < SCALE; i++) fine.grid[(py * SCALE + j) * size + px * SCALE + i] = label;
}

function nearestLand(px, py) {
    for (let r = 1; r < 20; r++)
        for (let dy = -r; dy <= r; dy++)
            for (let dx = -r; dx <= r; dx++) {
                const x = px + dx, y = py + dy;
                if (x < 0 || y < 0 || x >= N || y >= N) continue;
                const l = territory[y * N + x];
                if (l !== SEA && l !== OTHER) return l;
            }
    return OTHER;
}

// Airfields: the place's own pixel belongs to its country, and the pixel the generator's sea
// grid tests for the same point (one row up) is land. The game sets a few airfields on the
// shore line or on islands too small for the country outlines.
for (const [name, , X, Y, country] of catalogue.airfields) {
    stamp(X, N - Y, labelOf(country), name);
    if (territory[(N - 1 - Y) * N + X] === SEA) stamp(X, N - 1 - Y, labelOf(country), name);
}
// The generator's airfields and targets stand on land.
const generatorPoints = [
    ...generator.references.map(([name, xs, , ys]) => [name, xs, ys]),
    ...Object.values(generator.lists).flatMap((l) => l.map(([name, xs, , ys]) => [name, xs, ys])),
];
for (const [name, xs, ys] of generatorPoints) {
    const py = N - 1 - ys;
    if (territory[py * N + xs] === SEA) stamp(xs, py, nearestLand(xs, py), name);
}
for (const [x0, x1, y0, y1] of generator.shipZones) {
    let sea = 0;
    for (let ys = y0; ys <= y1; ys++)
        for (let xs = x0; xs <= x1; xs++) if (territory[(N - 1 - ys) * N + xs] === SEA) sea++;
    if (sea === 0) fail(`ship zone ${x0}..${x1} x ${y0}..${y1} holds no sea`);
}

// The map's country names and the allegiance picture's seed points lie inside their nations;
// where the outlines put such a point into the sea, the land is drawn out to it.
const NAME_POINTS = [
    ['EG', 71, 72], ['SD', 99, 256], ['ER', 217, 275], ['ET', 200, 344],
    ['DJ', 281, 347], ['SO', 338, 376], ['YE', 327, 273], ['SA', 248, 130],
    ...Object.entries(pictures.SEEDS).map(([code, [x, y]]) => [code, 2 * x, 2 * y]),
];
for (const [code, px, py] of NAME_POINTS) {
    const label = labelOf(code);
    if (territory[py * N + px] === label) continue;
    let near = null;
    for (let y = 0; y < N; y++)
        for (let x = 0; x < N; x++) {
            if (territory[y * N + x] !== label) continue;
            const d = Math.hypot(x - px, y - py);
            if (!near || d < near[2]) near = [x, y, d];
        }
    const steps = Math.ceil(near[2]);
    for (let s = 0; s <= steps; s++) {
        const x = Math.round(px + ((near[0] - px) * s) / steps);
        const y = Math.round(py + ((near[1] - py) * s) / steps);
        stamp(x, y, label, `${code} point ${px},${py}`);
    }
    for (let dy = -1; dy <= 1; dy++)
        for (let dx = -1; dx <= 1; dx++)
            if (territory[(py + dy) * N + px + dx] === SEA) stamp(px + dx, py + dy, label, `${code} point`);
}

// --- Places --------------------------------------------------------------------------

const used = new Set(catalogue.airfields.map(([, , X, Y]) => `${X},${Y}`));
function siteFits(X, Y, label) {
    if (X < 1 || X > N - 1 || Y < 1 || Y > N - 1 || used.has(`${X},${Y}`)) return false;
    return territory[(N - Y) * N + X] === label && territory[(N - 1 - Y) * N + X] === label;
}

const airfieldByName = new Map(catalogue.airfields.map((a) => [a[0], a]));
const sitePositions = [];
const moved = [];
catalogue.sites.forEach(([name, , , country, lat, lon], i) => {
    const label = labelOf(country);
    const fixed = places.FIXED_SITES[i];
    if (fixed) {
        const [X, Y] = fixed;
        if (territory[(N - Y) * N + X] !== label) stamp(X, N - Y, label, name);
        used.add(`${X},${Y}`);
        sitePositions.push([X, Y]);
        return;
    }
    let want;
    if (places.TOWN_PIXELS[name]) want = places.TOWN_PIXELS[name];
    else if (lat !== null) want = project(lon, lat);
    else {
        const a = airfieldByName.get(places.ANCHORS[name]);
        want = [a[2] + 1, a[3] + 1];
    }
    const wx = Math.min(N - 1, Math.max(1, Math.round(want[0])));
    const wy = Math.min(N - 1, Math.max(1, Math.round(want[1])));
    for (let r = 0; r < 40; r++) {
        // Nearest fitting pixel on the square ring of radius r, in a fixed order.
        let best = null;
        for (let dy = -r; dy <= r; dy++)
            for (let dx = -r; dx <= r; dx++) {
                if (Math.max(Math.abs(dx), Math.abs(dy)) !== r) continue;
                const X = wx + dx, Y = wy + dy;
                if (!siteFits(X, Y, label)) continue;
                const d = Math.hypot(X - want[0], Y - want[1]);
                if (!best || d < best[2]) best = [X, Y, d];
            }
        if (best) {
            if (r > 2) moved.push(`${name} by ${r}`);
            used.add(`${best[0]},${best[1]}`);
            sitePositions.push([best[0], best[1]]);
            return;
        }
    }
    fail('no place for site ' + name);
    sitePositions.push([wx, wy]);
});

const offsets = places.staticOffsets(catalogue.statics);

// --- Outputs -------------------------------------------------------------------------------

function write(relative, bytes) {
    const file = path.join(ROOT, relative);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, bytes);
}

function png(width, height, rgb) {
    const image = new PNG({ width, height, colorType: 2, inputColorType: 2, inputHasAlpha: false });
    image.data = Buffer.from(rgb);
    return PNG.sync.write(image, { colorType: 2, inputColorType: 2, inputHasAlpha: false });
}

// Territory map: an 8-bit picture whose palette's green component codes the nation; the sea
// is RED_SEA's band, other land below Egypt's.
const GREEN_OF_LABEL = [56 + 8 * 16 + 8, ...NATIONS.map((_, k) => 56 + k * 16 + 8), 0];
const countryColours = pictures.territoryColours();
const palette = [];
for (let l = 0; l < 256; l++) {
    const c = countryColours[l] || [0, 0, 0];
    palette.push([c[0], l <= OTHER ? GREEN_OF_LABEL[l] : 0, c[2]]);
}
write('assets/maps/CountryMap.bmp', emit.bmp(N, N, territory, palette));
write('editor/document/projection_data.cpp', emit.projectionSource(fitted));
write('editor/document/countrymap_data.cpp', emit.countryMapSource(territory, GREEN_OF_LABEL, N));

// Sea grid: row ys counts from the south edge.
const water = Buffer.alloc(N * N);
for (let ys = 0; ys < N; ys++)
    for (let xs = 0; xs < N; xs++) water[ys * N + xs] = territory[(N - 1 - ys) * N + xs] === SEA ? 1 : 0;
write('assets/water.dat', water);

const maps = pictures.maps(fine.grid, size, SCALE, project);
for (const [name, rgb] of Object.entries(maps)) write(`assets/maps/${name}.png`, png(N, N, rgb));

const allegiance = pictures.allegiance(territory, N);
for (const problem of allegiance.problems) fail(problem);
write('assets/maps/Allegiance.bmp', emit.bmp(N / 2, N / 2, allegiance.rgb));

write(
    'editor/document/worldcatalogue.cpp',
    emit.catalogueSource(catalogue, sitePositions, offsets)
);

console.log(`projection: smallest Jacobian ${fold.toFixed(3)}`);
console.log(`stamped ${stamps.length} pixels:\n  ` + stamps.join('\n  '));
console.log(`sites moved more than 2 pixels to land in their country: ${moved.join(', ') || 'none'}`);
