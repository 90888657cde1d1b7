// Site positions and static object offsets for the editor's catalogue.
'use strict';

const { lists } = require('./generator_points.js');

// Sites that the mission generator places too: the editor uses the generator's pixel so that
// both name the same spot. Keyed by site position; the two rows the catalogue itself fixes are
// here as well.
const FIXED_SITES = {
    0: [289, 44, 'catalogue'], // Djibouti armybase
    1: [269, 35, 'Dikhil Army Base'],
    8: [231, 119, 'Mersa Fatma Army Base'],
    24: [291, 56, 'catalogue'], // Obock comm site
    30: [276, 77, 'Aseb Comm Site'],
    50: [232, 79, 'Serba EW EWR'],
    170: [216, 37, 'Weapons Factory'], // Bati industrial site, 3 pixels from the town
    175: [272, 79, 'Refinery'], // Aseb industrial site
    195: [284, 123, 'catalogue'], // Al Hudaydah i1, the weapons factory of the generator's list
};

// Where a site's town is not known well enough, it sits beside the airfield of the same name;
// where the generator places the town's army base, beside that.
const ANCHORS = { Serba: 'Serba', 'Al Hudaydah i1': 'Al Hudaydah', Zamakh: 'Zamakh' };
const TOWN_PIXELS = { 'Mersa Fatma': [231, 119] };

function entry(listName, index) {
    const [name, xs, xo, ys, yo] = lists[listName][index - 1];
    return { name, dx: xo, dy: yo, xs, ys };
}

// Offsets (Dx, Dy) taken from the generator's lists, object by object: layout 22 is the airport
// of its Mekele, Serba, Obock and Al Hudaydah airfield lists (which agree), layout 21 that of
// its Lalibela and Al Ittihad lists; the runway is the airfield's reference point.
function generatorOffsets() {
    const mekele = (i) => entry('airfield Mekele', i);
    const lalibela = (i) => entry('airfield Lalibela', i);
    return {
        22: {
            'Control tower': [mekele(1).dx, mekele(1).dy],
            'Runway 1': [133, 12],
            'Hardened hangar 1': [mekele(3).dx, mekele(3).dy],
            Hangar: [mekele(4).dx, mekele(4).dy],
            'Hardened hangar 2': [mekele(6).dx, mekele(6).dy],
        },
        21: {
            'Control tower': [lalibela(1).dx, lalibela(1).dy],
            Runway: [74, -165],
            'Container 1': [lalibela(4).dx, lalibela(4).dy], // fuel tanks
            'Container 2': [lalibela(5).dx, lalibela(5).dy],
            'Wind sock': [lalibela(6).dx, lalibela(6).dy], // the meteorological equipment
            'Hangar 4': [lalibela(7).dx, lalibela(7).dy], // hardened shelters
            'Hangar 1': [lalibela(8).dx, lalibela(8).dy], // large aircraft hangars
            'Hangar 2': [lalibela(9).dx, lalibela(9).dy],
            'Hangar 3': [lalibela(10).dx, lalibela(10).dy],
            Warehouse: [lalibela(11).dx, lalibela(11).dy], // weapon storage depot
            'Hangar 5': [lalibela(12).dx, lalibela(12).dy],
        },
        // The catalogue's own rows.
        0: { 'Munitions building': [110, 196], 'Army base barracks': [-122, 11] },
        42: { 'Ewr dish 2': [-350, 74] },
    };
}

// Offsets of every static object: the fixed ones, the runways through the middle, and the rest
// on a compact sunflower spiral around the place's centre (about 100 map units apart, within
// 1000), clear of the others.
function staticOffsets(statics) {
    const fixed = generatorOffsets();
    const result = [];
    const byLayout = new Map();
    statics.forEach(([layout, name], i) => {
        if (!byLayout.has(layout)) byLayout.set(layout, []);
        byLayout.get(layout).push({ i, name });
    });
    const golden = Math.PI * (3 - Math.sqrt(5));
    for (const [layout, objects] of byLayout) {
        const given = { ...(fixed[layout] || {}) };
        // Runways lie through the middle of an airfield; a second one runs beside the first.
        const runway = given.Runway || given['Runway 1'] || [0, 0];
        for (const { name } of objects) {
            if (given[name]) continue;
            if (name === 'Runway' || name === 'Runway 1') given[name] = runway;
            if (name === 'Runway 2') given[name] = [runway[0], runway[1] - 330];
        }
        const taken = Object.values(given);
        let k = 0;
        for (const { i, name } of objects) {
            if (given[name]) {
                result[i] = given[name];
                continue;
            }
            let spot;
            do {
                const r = 110 * Math.sqrt(k + 0.5);
                const a = k * golden + layout * 0.7;
                spot = [Math.round(r * Math.cos(a)), Math.round(r * Math.sin(a))];
                k++;
            } while (taken.some(([x, y]) => Math.hypot(x - spot[0], y - spot[1]) < 60));
            taken.push(spot);
            result[i] = spot;
        }
    }
    return result;
}

module.exports = { FIXED_SITES, ANCHORS, TOWN_PIXELS, staticOffsets };
