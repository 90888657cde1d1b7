// The map pictures: a desert-and-sea relief style (Map1) and a political style (Map2), each also
// with the country borders drawn (Map1B, Map2B); and the allegiance picture of the world dialog.
// Everything here is deterministic: the terrain texture comes from a hash, not a random source.
'use strict';

const { SEA, OTHER, NATIONS } = require('./raster.js');
const { features } = require('./features.js');

const N = 400;

const mix = (a, b, t) => a.map((v, i) => v + (b[i] - v) * t);
const clamp = (v, lo, hi) => Math.min(hi, Math.max(lo, v));
const smooth = (t) => t * t * (3 - 2 * t);

// Value noise from an integer hash: the same bytes on every run.
function hash(x, y, seed) {
    let h = (x * 374761393 + y * 668265263 + seed * 144665) | 0;
    h = Math.imul(h ^ (h >>> 13), 1274126177);
    h ^= h >>> 16;
    return (h >>> 0) / 4294967295;
}
function noise(x, y, seed) {
    const x0 = Math.floor(x), y0 = Math.floor(y);
    const tx = smooth(x - x0), ty = smooth(y - y0);
    const a = hash(x0, y0, seed), b = hash(x0 + 1, y0, seed);
    const c = hash(x0, y0 + 1, seed), d = hash(x0 + 1, y0 + 1, seed);
    return a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
}
function fbm(x, y, seed, octaves) {
    let sum = 0, amp = 0.5, f = 1;
    for (let o = 0; o < octaves; o++) {
        sum += amp * noise(x * f, y * f, seed + o);
        amp *= 0.5;
        f *= 2.03;
    }
    return sum;
}

// Per map pixel: the share of land among its fine cells, and the label found most often.
function coverage(grid, size, scale) {
    const land = new Float32Array(N * N);
    const label = new Uint8Array(N * N);
    for (let py = 0; py < N; py++)
        for (let px = 0; px < N; px++) {
            const count = new Array(OTHER + 1).fill(0);
            for (let j = 0; j < scale; j++)
                for (let i = 0; i < scale; i++) count[grid[(py * scale + j) * size + px * scale + i]]++;
            let best = 1;
            for (let l = 1; l <= OTHER; l++) if (count[l] > count[best]) best = l;
            land[py * N + px] = 1 - count[SEA] / (scale * scale);
            label[py * N + px] = best;
        }
    return { land, label };
}

// Share of each map pixel that lies on a border between two countries (fine cells next to a
// cell of another country, both land).
function borders(grid, size, scale) {
    const line = new Uint8Array(size * size);
    for (let y = 0; y < size; y++)
        for (let x = 0; x < size; x++) {
            const l = grid[y * size + x];
            if (l === SEA) continue;
            const right = x + 1 < size ? grid[y * size + x + 1] : l;
            const down = y + 1 < size ? grid[(y + 1) * size + x] : l;
            if (right !== SEA && right !== l) line[y * size + x] = line[y * size + x + 1] = 1;
            if (down !== SEA && down !== l) line[y * size + x] = line[(y + 1) * size + x] = 1;
        }
    const share = new Float32Array(N * N);
    for (let py = 0; py < N; py++)
        for (let px = 0; px < N; px++) {
            let c = 0;
            for (let j = 0; j < scale; j++)
                for (let i = 0; i < scale; i++) c += line[(py * scale + j) * size + px * scale + i];
            share[py * N + px] = clamp((c / (scale * scale)) * 1.9, 0, 1);
        }
    return share;
}

// Distance in map pixels from each pixel to the nearest pixel of the other kind (land or sea),
// by a two-pass chamfer transform.
function distanceToShore(land) {
    const dist = new Float32Array(N * N);
    const isLand = (i) => land[i] >= 0.5;
    for (let i = 0; i < N * N; i++) dist[i] = 1e6;
    for (let y = 0; y < N; y++)
        for (let x = 0; x < N; x++) {
            const i = y * N + x;
            if ((x > 0 && isLand(i - 1) !== isLand(i)) || (y > 0 && isLand(i - N) !== isLand(i)) ||
                (x + 1 < N && isLand(i + 1) !== isLand(i)) || (y + 1 < N && isLand(i + N) !== isLand(i)))
                dist[i] = 0.5;
        }
    const pass = (x, y, dx, dy, w) => {
        const nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= N || ny >= N) return;
        const i = y * N + x, j = ny * N + nx;
        if (dist[j] + w < dist[i]) dist[i] = dist[j] + w;
    };
    for (let y = 0; y < N; y++)
        for (let x = 0; x < N; x++) {
            pass(x, y, -1, 0, 1); pass(x, y, 0, -1, 1); pass(x, y, -1, -1, 1.414); pass(x, y, 1, -1, 1.414);
        }
    for (let y = N - 1; y >= 0; y--)
        for (let x = N - 1; x >= 0; x--) {
            pass(x, y, 1, 0, 1); pass(x, y, 0, 1, 1); pass(x, y, 1, 1, 1.414); pass(x, y, -1, 1, 1.414);
        }
    return dist;
}

// Synthetic height over the land: flat-topped plateaus, chains of mountains following the coasts
// at the distance inland that the nearest coast points give, roughened by ridged noise.
function heights(project, shore, land) {
    const toMap = (lon, lat) => {
        const [x, y] = project(lon, lat);
        return [x, N - y];
    };
    const plateaus = features.plateaus.map(([lon, lat, w, h, height]) => {
        const [x, y] = toMap(lon, lat);
        return [x, y, w * 20.83, h * 20.86, height];
    });
    const chains = features.coastRanges.map(([lon, lat, strength, inland]) => {
        const [x, y] = toMap(lon, lat);
        return [x, y, strength, inland];
    });
    const out = new Float32Array(N * N);
    for (let py = 0; py < N; py++)
        for (let px = 0; px < N; px++) {
            const i = py * N + px;
            let h = 0;
            // Edges wander with the noise, so plateaus do not come out as ellipses.
            const wander = (fbm(px / 14, py / 14, 3, 4) - 0.5) * 0.9;
            for (const [x, y, rx, ry, height] of plateaus) {
                const r = Math.sqrt(((px - x) / rx) ** 2 + ((py - y) / ry) ** 2) + wander;
                h = Math.max(h, height * smooth(clamp((1.1 - r) / 0.5, 0, 1)));
            }
            // Inverse-distance blend of the nearest chain points.
            let ws = 0, strength = 0, inland = 0;
            for (const [x, y, s, d] of chains) {
                const w = 1 / ((px - x) ** 2 + (py - y) ** 2 + 25) ** 2;
                ws += w; strength += w * s; inland += w * d;
            }
            strength /= ws; inland /= ws;
            const d = shore[i] + (fbm(px / 9, py / 9, 13, 3) - 0.5) * 10;
            const massifs = clamp(0.35 + 1.1 * fbm(px / 16, py / 16, 17, 3), 0, 1.2);
            const chain = strength * massifs * Math.exp(-(((d - inland) / (inland * 0.7)) ** 2));
            h = Math.max(h, chain) + 0.2 * Math.min(h, chain);
            const rough = fbm(px / 19, py / 19, 7, 5);
            const ridges = 1 - Math.abs(2 * fbm(px / 7, py / 7, 31, 4) - 1);
            h = h * (0.45 + 0.35 * rough + 0.6 * ridges * ridges) + 0.1 * rough;
            out[i] = land[i] >= 0.5 ? h : 0;
        }
    return out;
}

// Lines drawn over the land (rivers), as a share of each pixel.
function lines(project, polylines, width) {
    const share = new Float32Array(N * N);
    for (const line of polylines) {
        const pts = line.map(([lat, lon]) => {
            const [x, y] = project(lon, lat);
            return [x, N - y];
        });
        for (let k = 0; k + 1 < pts.length; k++) {
            const [ax, ay] = pts[k], [bx, by] = pts[k + 1];
            const x0 = Math.floor(Math.min(ax, bx) - 3), x1 = Math.ceil(Math.max(ax, bx) + 3);
            const y0 = Math.floor(Math.min(ay, by) - 3), y1 = Math.ceil(Math.max(ay, by) + 3);
            const len2 = (bx - ax) ** 2 + (by - ay) ** 2 || 1;
            for (let py = Math.max(0, y0); py <= Math.min(N - 1, y1); py++)
                for (let px = Math.max(0, x0); px <= Math.min(N - 1, x1); px++) {
                    const cx = px + 0.5, cy = py + 0.5;
                    const t = clamp(((cx - ax) * (bx - ax) + (cy - ay) * (by - ay)) / len2, 0, 1);
                    const d = Math.hypot(cx - ax - t * (bx - ax), cy - ay - t * (by - ay));
                    const s = clamp(width / 2 + 0.5 - d, 0, 1);
                    share[py * N + px] = Math.max(share[py * N + px], s);
                }
        }
    }
    return share;
}

// Lakes as filled ellipses: [lat, lon, radius north-south, radius east-west] in degrees.
function lakes(project, list) {
    const share = new Float32Array(N * N);
    for (const [lat, lon, rlat, rlon] of list) {
        const [x, y] = project(lon, lat);
        const cx = x, cy = N - y, rx = rlon * 20.83, ry = rlat * 20.86;
        for (let py = Math.floor(cy - ry - 1); py <= cy + ry + 1; py++)
            for (let px = Math.floor(cx - rx - 1); px <= cx + rx + 1; px++) {
                if (px < 0 || py < 0 || px >= N || py >= N) continue;
                const d = Math.hypot((px + 0.5 - cx) / rx, (py + 0.5 - cy) / ry);
                share[py * N + px] = Math.max(share[py * N + px], clamp((1 - d) * Math.min(rx, ry) + 0.5, 0, 1));
            }
    }
    return share;
}

function toBytes(colours) {
    const rgb = new Uint8Array(N * N * 3);
    for (let i = 0; i < N * N; i++)
        for (let c = 0; c < 3; c++) rgb[i * 3 + c] = clamp(Math.round(colours[i][c]), 0, 255);
    return rgb;
}

// Relief style: sand, rock and highland browns under a light from the north-west, greener in
// the wetter south-west and along the Nile, the sea shading from turquoise shallows to deep blue.
const RAMP = [
    [0.0, [232, 214, 168]], [0.25, [218, 190, 138]], [0.5, [188, 150, 102]],
    [0.75, [150, 118, 84]], [1.0, [124, 104, 84]], [1.4, [140, 128, 116]],
];
function ramp(h) {
    for (let k = 1; k < RAMP.length; k++)
        if (h <= RAMP[k][0]) return mix(RAMP[k - 1][1], RAMP[k][1], (h - RAMP[k - 1][0]) / (RAMP[k][0] - RAMP[k - 1][0]));
    return RAMP[RAMP.length - 1][1];
}
function relief(cov, shore, height, rivers, valleys, lakeShare) {
    const out = new Array(N * N);
    const shallow = [112, 190, 196], mid = [52, 128, 176], deep = [30, 84, 146];
    for (let py = 0; py < N; py++)
        for (let px = 0; px < N; px++) {
            const i = py * N + px;
            const h = height[i];
            const hx = height[py * N + Math.min(N - 1, px + 1)] - height[py * N + Math.max(0, px - 1)];
            const hy = height[Math.min(N - 1, py + 1) * N + px] - height[Math.max(0, py - 1) * N + px];
            const shade = clamp(1 - 1.3 * (hx + hy), 0.7, 1.2);
            let land = ramp(h);
            // Broad patches of paler sand and darker gravel plains.
            const patch = fbm(px / 40, py / 40, 77, 4) - 0.5;
            land = land.map((v, c) => v + patch * [34, 30, 22][c] * clamp(1 - h * 1.5, 0, 1));
            const grain = fbm(px / 2.5, py / 2.5, 101, 2) - 0.5;
            land = land.map((v) => v * shade + grain * 10);
            // Latitude of the pixel, roughly: the south-west is savanna and green highland.
            const lat = (N - py + 183.6) / 20.86;
            const west = clamp((270 - px) / 60, 0, 1);
            const wet = clamp((14.2 - lat) / 3.5, 0, 1) * west * (0.55 + 0.45 * clamp(h / 0.7, 0, 1));
            land = mix(land, land.map((v, c) => v * [0.78, 0.92, 0.66][c]), wet * 0.8);
            land = mix(land, [136, 150, 86], valleys[i] * 0.8);
            land = mix(land, [60, 120, 170], Math.max(rivers[i] * 0.85, lakeShare[i]));
            const d = shore[i];
            let sea = d < 4 ? mix(shallow, mid, (d - 0.5) / 3.5) : mix(mid, deep, clamp((d - 4) / 14, 0, 1));
            sea = sea.map((v) => v + (fbm(px / 21, py / 21, 57, 3) - 0.5) * 8);
            const a = cov.land[i];
            let c = mix(sea, land, a);
            // A light beach line where land meets sea.
            if (a > 0 && a < 1) c = mix(c, [240, 232, 204], 0.35 * (1 - Math.abs(2 * a - 1)));
            out[i] = c;
        }
    return out;
}

// Political style: pastel nations with a faint shading of the relief, grey foreign land, a
// clear blue sea that deepens away from a crisp coast line.
const POLITICAL = {
    EG: [238, 218, 158], SD: [224, 174, 126], ER: [168, 206, 138], ET: [236, 220, 118],
    DJ: [232, 148, 136], SO: [172, 194, 228], YE: [204, 166, 212], SA: [156, 204, 188],
};
function political(cov, shore, height, rivers, lakeShare) {
    const out = new Array(N * N);
    const foreign = [208, 206, 198], near = [170, 212, 236], far = [120, 176, 222];
    const coast = [52, 92, 136];
    for (let py = 0; py < N; py++)
        for (let px = 0; px < N; px++) {
            const i = py * N + px;
            const l = cov.label[i];
            let land = l === OTHER ? foreign : POLITICAL[NATIONS[l - 1]];
            const hx = height[py * N + Math.min(N - 1, px + 1)] - height[py * N + Math.max(0, px - 1)];
            const hy = height[Math.min(N - 1, py + 1) * N + px] - height[Math.max(0, py - 1) * N + px];
            const shade = clamp(1 - 0.55 * (hx + hy), 0.88, 1.08);
            const grain = (fbm(px / 4, py / 4, 211, 2) - 0.5) * 6;
            land = land.map((v) => v * shade + grain);
            land = mix(land, [80, 140, 200], Math.max(rivers[i] * 0.75, lakeShare[i]));
            const d = shore[i];
            let water = mix(near, far, clamp((d - 0.5) / 12, 0, 1));
            water = water.map((v) => v + (fbm(px / 30, py / 30, 91, 3) - 0.5) * 6);
            const a = cov.land[i];
            let c = mix(water, land, a);
            if (a > 0 && a < 1) c = mix(c, coast, 0.6 * (1 - Math.abs(2 * a - 1)));
            else if (a === 1 && d <= 0.5) c = mix(c, coast, 0.3);
            else if (a === 0 && d <= 1.5) c = mix(c, near, 0.5);
            out[i] = c;
        }
    return out;
}

function withBorders(colours, share, colour, strength) {
    return colours.map((c, i) => mix(c, colour, share[i] * strength));
}

function maps(grid, size, scale, project) {
    const cov = coverage(grid, size, scale);
    const shore = distanceToShore(cov.land);
    const height = heights(project, shore, cov.land);
    const rivers = lines(project, features.rivers, 0.9);
    const valleys = lines(project, features.valleys, 3.2);
    const lakeShare = lakes(project, features.lakes);
    const longLakes = lines(project, features.longLakes, 2.4);
    for (let i = 0; i < N * N; i++) lakeShare[i] = Math.max(lakeShare[i], longLakes[i]);
    const onLand = (share) => share.map((v, i) => v * cov.land[i]);
    const border = borders(grid, size, scale);
    const map1 = relief(cov, shore, height, onLand(rivers), onLand(valleys), onLand(lakeShare));
    const map2 = political(cov, shore, height, onLand(rivers), onLand(lakeShare));
    return {
        Map1: toBytes(map1),
        Map2: toBytes(map2),
        Map1B: toBytes(withBorders(map1, border, [120, 20, 24], 0.9)),
        Map2B: toBytes(withBorders(map2, border, [70, 40, 60], 0.95)),
    };
}

// Colours of the territory map, those of the political style; its green component is set by
// the caller, since that is what names the nation.
function territoryColours() {
    return [[60, 0, 200], ...NATIONS.map((code) => POLITICAL[code]), [200, 0, 200]];
}

// The world dialog's 200 x 200 allegiance picture: pixel (x, y) shows the nation of territory
// pixel (2x, 2y), which is what NationAt gives there. Each seeded nation is one region of its own
// colour, parted from its neighbours by a border line, so a flood fill from its seed point
// recolours exactly that nation even when neighbours share a side colour. Pieces cut off from a
// nation's main body (islands) are shown as sea, since a fill from the seed cannot reach them.
const SEEDS = { SA: [146, 52], YE: [174, 139], ET: [94, 175], ER: [94, 134], DJ: [140, 175],
    SD: [40, 119], EG: [20, 26], SO: [172, 193] };
const ALLEGIANCE_COLOURS = {
    EG: [214, 196, 140], SD: [200, 160, 112], ER: [150, 188, 120], ET: [222, 206, 110],
    DJ: [214, 132, 124], SO: [156, 178, 206], YE: [186, 150, 194], SA: [140, 188, 172],
};
function allegiance(territory, n) {
    const m = n / 2;
    const problems = [];
    const label = new Uint8Array(m * m);
    for (let y = 0; y < m; y++) for (let x = 0; x < m; x++) label[y * m + x] = territory[2 * y * n + 2 * x];
    const BORDER = 255;
    // Border: a land pixel with an 8-neighbour of another land label.
    const shown = label.slice();
    for (let y = 0; y < m; y++)
        for (let x = 0; x < m; x++) {
            const l = label[y * m + x];
            if (l === SEA || l === OTHER) continue;
            for (let dy = -1; dy <= 1; dy++)
                for (let dx = -1; dx <= 1; dx++) {
                    const nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= m || ny >= m) continue;
                    const o = label[ny * m + nx];
                    // Only the higher label of a pair becomes border, so the line is one pixel.
                    if (o !== SEA && o !== l && l > o) shown[y * m + x] = BORDER;
                }
        }
    // Keep each seeded nation's part that holds its seed; other parts become sea.
    for (const [code, [sx, sy]] of Object.entries(SEEDS)) {
        const l = NATIONS.indexOf(code) + 1;
        if (shown[sy * m + sx] !== l) {
            problems.push(`allegiance seed of ${code} at ${sx},${sy} is not in ${code}`);
            continue;
        }
        const reached = new Uint8Array(m * m);
        const stack = [sy * m + sx];
        reached[sy * m + sx] = 1;
        while (stack.length) {
            const i = stack.pop();
            const x = i % m, y = (i - x) / m;
            for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
                const nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= m || ny >= m) continue;
                const j = ny * m + nx;
                if (!reached[j] && shown[j] === l) { reached[j] = 1; stack.push(j); }
            }
        }
        for (let i = 0; i < m * m; i++) if (shown[i] === l && !reached[i]) shown[i] = SEA;
    }
    const rgb = new Uint8Array(m * m * 3);
    for (let i = 0; i < m * m; i++) {
        const l = shown[i];
        const c = l === BORDER ? [40, 40, 40] : l === SEA ? [30, 52, 84] : l === OTHER ? [120, 120, 116]
            : ALLEGIANCE_COLOURS[NATIONS[l - 1]];
        rgb.set(c, i * 3);
    }
    return { rgb, problems };
}

module.exports = { maps, territoryColours, allegiance, SEEDS };
