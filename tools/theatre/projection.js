// The map's projection: an equirectangular view of the region, fitted to where the game puts its
// airfields. A straight linear fit leaves about 6 map pixels of scatter, enough to put coastal
// airfields into the sea and border towns into the neighbour's country, so a smooth correction
// (a regularised thin-plate spline over the residuals) bends the real geography onto the game's
// positions.
'use strict';

// Catalogue pixels (x east, y north) of a real location by the plain least-squares fit.
function linear(lon, lat) {
    return [20.83 * lon - 614.2, 20.86 * lat - 183.6];
}

function kernel(r2) {
    return r2 > 0 ? 0.5 * r2 * Math.log(r2) : 0;
}

// Solves a * x = b in place by Gaussian elimination with partial pivoting.
function solve(a, b) {
    const n = b.length;
    for (let c = 0; c < n; c++) {
        let p = c;
        for (let r = c + 1; r < n; r++) if (Math.abs(a[r][c]) > Math.abs(a[p][c])) p = r;
        [a[c], a[p]] = [a[p], a[c]];
        [b[c], b[p]] = [b[p], b[c]];
        for (let r = c + 1; r < n; r++) {
            const f = a[r][c] / a[c][c];
            if (f === 0) continue;
            for (let k = c; k < n; k++) a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    const x = new Array(n).fill(0);
    for (let r = n - 1; r >= 0; r--) {
        let s = b[r];
        for (let k = r + 1; k < n; k++) s -= a[r][k] * x[k];
        x[r] = s / a[r][r];
    }
    return x;
}

// points: [{lon, lat, x, y}] where the game places each real location; smoothing trades
// exactness at the points for a gentler bend between them.
function fit(points, smoothing) {
    const src = points.map((p) => linear(p.lon, p.lat));
    const n = src.length;
    const m = n + 3;
    const a = [];
    for (let i = 0; i < m; i++) a.push(new Array(m).fill(0));
    for (let i = 0; i < n; i++) {
        for (let j = 0; j < n; j++) {
            const dx = src[i][0] - src[j][0];
            const dy = src[i][1] - src[j][1];
            a[i][j] = kernel(dx * dx + dy * dy) + (i === j ? smoothing : 0);
        }
        a[i][n] = a[n][i] = 1;
        a[i][n + 1] = a[n + 1][i] = src[i][0];
        a[i][n + 2] = a[n + 2][i] = src[i][1];
    }
    const copy = () => a.map((row) => row.slice());
    const bx = points.map((p, i) => p.x - src[i][0]).concat([0, 0, 0]);
    const by = points.map((p, i) => p.y - src[i][1]).concat([0, 0, 0]);
    const wx = solve(copy(), bx);
    const wy = solve(copy(), by);

    // Catalogue pixels (fractional) of a real location.
    return function project(lon, lat) {
        const [u, v] = linear(lon, lat);
        let dx = wx[n] + wx[n + 1] * u + wx[n + 2] * v;
        let dy = wy[n] + wy[n + 1] * u + wy[n + 2] * v;
        for (let i = 0; i < n; i++) {
            const ex = u - src[i][0];
            const ey = v - src[i][1];
            const k = kernel(ex * ex + ey * ey);
            dx += wx[i] * k;
            dy += wy[i] * k;
        }
        return [u + dx, v + dy];
    };
}

// The smallest Jacobian determinant of the projection over the region, in catalogue pixels per
// linear-fit pixel; at or below zero the bend folds the map over itself.
function smallestJacobian(project, lonFrom, lonTo, latFrom, latTo, step) {
    let least = Infinity;
    const h = 0.01;
    for (let lon = lonFrom; lon <= lonTo; lon += step) {
        for (let lat = latFrom; lat <= latTo; lat += step) {
            const p = project(lon, lat);
            const px = project(lon + h, lat);
            const py = project(lon, lat + h);
            const det =
                ((px[0] - p[0]) * (py[1] - p[1]) - (px[1] - p[1]) * (py[0] - p[0])) /
                (h * h * 20.83 * 20.86);
            least = Math.min(least, det);
        }
    }
    return least;
}

module.exports = { linear, fit, smallestJacobian };
