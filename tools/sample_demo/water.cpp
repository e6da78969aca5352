/*
 * Computes carbonate speciation, calcite saturation and derived figures for a water analysis, and
 * rebuilds analyses after dosing, mixing, heating or concentrating. constantsAt and gamma feed
 * speciate, which splits inorganic carbon into CO2, HCO3- and CO3-- at a given pH; alkalinityAt,
 * siFor and the bisections build on it. Public functions take mg/l and mmol/l and work internally
 * in mol/l. Each transformation first takes DIC from the old water, changes the analysis, then
 * solves the new pH with pHFor from that DIC and the new alkalinity.
 */
#include "water.h"

#include <algorithm>
#include <cmath>

namespace water {

namespace {

struct Constants {
    double k1;  // first dissociation constant of carbonic acid
    double k2;  // second dissociation constant
    double kw;  // water
    double ksp; // calcite solubility product
    double kh;  // CO2 solubility, mol/(l atm)
};

Constants constantsAt(double temperature)
{
    // Converts °C to kelvin; lt is its log10, used by the log-form fits below.
    const double t = temperature + 273.15;
    const double lt = std::log10(t);
    Constants c{};
    // Each constant is 10 raised to a fit in T, 1/T, log10 T and 1/T², so the fields hold K
    // values, not pK values.
    c.k1 = std::pow(10.0, -356.3094 - 0.06091964 * t + 21834.37 / t + 126.8339 * lt -
                              1684915.0 / (t * t));
    c.k2 = std::pow(10.0,
                    -107.8871 - 0.03252849 * t + 5151.79 / t + 38.92561 * lt - 563713.9 / (t * t));
    c.kw = std::pow(10.0, -(4470.99 / t - 6.0875 + 0.01706 * t));
    c.ksp = std::pow(10.0, -171.9065 - 0.077993 * t + 2839.319 / t + 71.595 * lt);
    c.kh = std::pow(10.0,
                    108.3865 + 0.01985076 * t - 6919.53 / t - 40.45154 * lt + 669365.0 / (t * t));
    return c;
}

// Activity coefficient after Davies.
double gamma(int charge, double ionicStrength, double temperature)
{
    // The Davies A parameter grows quadratically with the temperature in °C, not kelvin.
    const double a = 0.4918 + 6.6098e-4 * temperature + 5.0231e-6 * temperature * temperature;
    const double s = std::sqrt(ionicStrength);
    // Charge enters squared, so a divalent ion gets four times the log reduction of a monovalent
    // one; at zero ionic strength the coefficient is 1.
    return std::pow(10.0, -a * charge * charge * (s / (1.0 + s) - 0.3 * ionicStrength));
}

struct Species {
    double co2; // mol/l
    double hco3;
    double co3;
    double oh;
    double h;
};

Species speciate(double dic, double pH, double temperature, double ionicStrength)
{
    const Constants c = constantsAt(temperature);
    const double g1 = gamma(1, ionicStrength, temperature);
    const double g2 = gamma(2, ionicStrength, temperature);
    const double h = std::pow(10.0, -pH);
    // h is the hydrogen activity; the gammas turn activity ratios into concentration ratios, and
    // CO2 gets no coefficient.
    const double r1 = c.k1 / (h * g1);      // [HCO3-]/[CO2]
    const double r2 = c.k2 * g1 / (h * g2); // [CO3--]/[HCO3-]
    // With r1 = 10 and r2 = 0.01, d = 11.1, so CO2, HCO3- and CO3-- get 1/11.1, 10/11.1 and
    // 0.1/11.1 of dic and always sum to dic.
    const double d = 1.0 + r1 + r1 * r2;
    Species s{};
    s.co2 = dic / d;
    s.hco3 = s.co2 * r1;
    s.co3 = s.hco3 * r2;
    // OH- and H+ depend only on pH, not on dic, which lets callers speciate 1 mol/l and scale.
    s.oh = c.kw / (h * g1);
    s.h = h / g1;
    return s;
}

double alkalinityAt(double dic, double pH, double temperature, double ionicStrength)
{
    const Species s = speciate(dic, pH, temperature, ionicStrength);
    // Alkalinity in mol/l of charge; pHFor's bisection assumes it rises with pH.
    return s.hco3 + 2.0 * s.co3 + s.oh - s.h;
}

double siFor(double calcium, double dic, double pH, double temperature, double ionicStrength)
{
    const Constants c = constantsAt(temperature);
    const double g2 = gamma(2, ionicStrength, temperature);
    const Species s = speciate(dic, pH, temperature, ionicStrength);
    // Zero at calcite equilibrium, positive when supersaturated; calcium is in mol/l.
    return std::log10(g2 * calcium * g2 * s.co3 / c.ksp);
}

double ionicStrengthOf(const Analysis& a)
{
    // mg/l over g/mol gives mmol/l, with ks43 standing in for bicarbonate; 0.5e-3 halves the sum
    // of c·z² and converts to mol/l, so 80 mg/l calcium adds 0.5e-3·4·2 = 0.004.
    const double ones = a.sodium / mNa + a.potassium / mK + a.ammonium / mNH4 + a.chloride / mCl +
                        a.nitrate / mNO3 + a.ks43;
    const double twos = a.calcium / mCa + a.magnesium / mMg + a.sulfate / mSO4;
    return 0.5e-3 * (ones + 4.0 * twos);
}

double dicOf(const Analysis& a, double ionicStrength)
{
    // Alkalinity is linear in DIC at fixed pH.
    const Species unit = speciate(1.0, a.pH, a.temperature, ionicStrength);
    // The unit speciation gives alkalinity per mol of DIC; the water's own OH- and H+ are removed
    // first, and the 1e-7 floor keeps DIC positive when little carbonate alkalinity remains.
    const double carbonAlk = a.ks43 * 1e-3 - unit.oh + unit.h;
    return std::max(carbonAlk / (unit.hco3 + 2.0 * unit.co3), 1e-7);
}

// pH at which a water of this calcium and alkalinity is in calcite equilibrium.
double pHcFor(double calcium, double alkalinity, double temperature, double ionicStrength)
{
    double lo = 5.0;
    double hi = 11.0;
    // Sixty halvings of the 6-unit range reach double precision; an equilibrium outside 5–11
    // returns an end of the range.
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        const Species unit = speciate(1.0, mid, temperature, ionicStrength);
        // DIC is chosen so the trial pH keeps the given alkalinity; a positive index means
        // equilibrium lies lower, so hi moves down.
        const double dic =
            std::max(alkalinity - unit.oh + unit.h, 1e-9) / (unit.hco3 + 2.0 * unit.co3);
        if (siFor(calcium, dic, mid, temperature, ionicStrength) > 0)
            hi = mid;
        else
            lo = mid;
    }
    return 0.5 * (lo + hi);
}

} // namespace

double pHFor(double dicMmol, double alkalinityMmol, double temperature, double ionicStrength)
{
    // A floor of 1e-6 mmol/l avoids zero DIC; a target alkalinity beyond what pH 2–13 can give
    // returns the nearer end.
    const double dic = std::max(dicMmol, 1e-6) * 1e-3;
    const double alk = alkalinityMmol * 1e-3;
    double lo = 2.0;
    double hi = 13.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (alkalinityAt(dic, mid, temperature, ionicStrength) > alk)
            hi = mid;
        else
            lo = mid;
    }
    return 0.5 * (lo + hi);
}

Evaluation evaluate(const Analysis& a)
{
    Evaluation e;
    const double is = ionicStrengthOf(a);
    e.ionicStrength = is;
    const double dic = dicOf(a, is);
    e.dic = dic * 1e3;
    const Species s = speciate(dic, a.pH, a.temperature, is);
    e.hydrogenCarbonate = s.hco3 * mHCO3 * 1e3;
    e.carbonate = s.co3 * mCO3 * 1e3;
    e.freeCo2 = s.co2 * mCO2 * 1e3;
    // Alkalinity the same DIC would have at pH 8.2 minus the present one, clamped at zero for
    // waters already above 8.2.
    e.kb82 = std::max(0.0, alkalinityAt(dic, 8.2, a.temperature, is) * 1e3 - a.ks43);

    // 80 mg/l becomes about 0.002 mol/l.
    const double ca = a.calcium / mCa * 1e-3;
    e.saturationIndex = siFor(ca, dic, a.pH, a.temperature, is);
    e.pHc = pHcFor(ca, a.ks43 * 1e-3, a.temperature, is);
    {
        const Species u = speciate(1.0, e.pHc, a.temperature, is);
        // DIC that keeps the measured alkalinity at pHc; its CO2 share is the equilibrium CO2.
        const double dicEq = (a.ks43 * 1e-3 - u.oh + u.h) / (u.hco3 + 2.0 * u.co3);
        e.equilibriumCo2 = dicEq * u.co2 * mCO2 * 1e3;
    }
    e.excessCo2 = e.freeCo2 - e.equilibriumCo2;

    // Calcite dissolved (x > 0) or precipitated (x < 0) until equilibrium, mol/l.
    {
        const double alk = a.ks43 * 1e-3;
        // Each mol of calcite moves one mol of calcium and DIC and two of alkalinity, so
        // precipitation stops short of the calcium present or half the alkalinity; dissolution is
        // capped at 10 mmol/l.
        double lo = -std::min(ca, alk / 2.0) * 0.999;
        double hi = 10e-3;
        for (int i = 0; i < 80; ++i) {
            const double x = 0.5 * (lo + hi);
            const double pH = pHFor((dic + x) * 1e3, (alk + 2 * x) * 1e3, a.temperature, is);
            if (siFor(ca + x, dic + x, pH, a.temperature, is) > 0)
                hi = x;
            else
                lo = x;
        }
        // mol/l of CaCO3 to mg/l.
        e.calciteCapacity = 0.5 * (lo + hi) * mCaCO3 * 1e3;
    }

    e.totalHardness = a.calcium / mCa + a.magnesium / mMg;
    // 1 mmol/l of hardness is 5.6 °dH; 1 mmol/l of ks43 gives 2.8 °dH carbonate hardness, capped
    // at the total.
    e.hardnessDH = e.totalHardness * 5.6;
    e.carbonateHardness = std::min(a.ks43 * 2.8, e.hardnessDH);
    e.nonCarbonateHardness = e.hardnessDH - e.carbonateHardness;

    e.cations = 2 * a.calcium / mCa + 2 * a.magnesium / mMg + a.sodium / mNa + a.potassium / mK +
                a.ammonium / mNH4 + 2 * a.iron / mFe + 2 * a.manganese / mMn;
    e.anions = a.ks43 + a.chloride / mCl + 2 * a.sulfate / mSO4 + a.nitrate / mNO3;
    // Percent difference relative to the mean of both sums.
    e.balanceError = 200.0 * (e.cations - e.anions) / (e.cations + e.anions);

    // Equivalent conductivities in S cm2/mol, lowered for the ions' interaction.
    const double ideal = 59.5 * 2 * a.calcium / mCa + 53.0 * 2 * a.magnesium / mMg +
                         50.1 * a.sodium / mNa + 73.5 * a.potassium / mK +
                         73.5 * a.ammonium / mNH4 + 76.3 * a.chloride / mCl +
                         80.0 * 2 * a.sulfate / mSO4 + 71.4 * a.nitrate / mNO3 + 44.5 * a.ks43;
    // At ionic strength 0.01 the factor is 1 − 0.72·0.1/1.1 ≈ 0.935.
    e.conductivity = ideal * (1.0 - 0.72 * std::sqrt(is) / (1.0 + std::sqrt(is)));
    // Uses the computed bicarbonate and carbonate rather than ks43; iron, manganese, oxygen and
    // DOC are left out.
    e.salinity = a.calcium + a.magnesium + a.sodium + a.potassium + a.ammonium + a.chloride +
                 a.sulfate + a.nitrate + e.hydrogenCarbonate + e.carbonate + a.silica;
    return e;
}

Analysis apply(const Analysis& a, const Change& c)
{
    // DIC comes from the unchanged water, in mmol/l, plus the dosed change.
    const double dic = dicOf(a, ionicStrengthOf(a)) * 1e3 + c.dic;
    Analysis b = a;
    // Changes are mmol/l, turned into mg/l by molar mass; alkalinity is floored at 0.01 and ions
    // at zero.
    b.ks43 = std::max(a.ks43 + c.alkalinity, 0.01);
    b.calcium = std::max(a.calcium + c.calcium * mCa, 0.0);
    b.magnesium = std::max(a.magnesium + c.magnesium * mMg, 0.0);
    b.sodium = std::max(a.sodium + c.sodium * mNa, 0.0);
    b.chloride = std::max(a.chloride + c.chloride * mCl, 0.0);
    b.sulfate = std::max(a.sulfate + c.sulfate * mSO4, 0.0);
    b.pH = pHFor(dic, b.ks43, b.temperature, ionicStrengthOf(b));
    return b;
}

Analysis mix(const Analysis& a, const Analysis& b, double share)
{
    // DIC mixes linearly because it is conserved; pH is logarithmic and is solved again instead.
    const double s = std::clamp(share, 0.0, 1.0);
    const auto lin = [s](double x, double y) {
        return x + (y - x) * s;
    };
    const double dic = lin(dicOf(a, ionicStrengthOf(a)), dicOf(b, ionicStrengthOf(b))) * 1e3;
    // Every field but pH is set from the two waters; pH is solved at the end.
    Analysis m;
    m.temperature = lin(a.temperature, b.temperature);
    m.ks43 = lin(a.ks43, b.ks43);
    m.calcium = lin(a.calcium, b.calcium);
    m.magnesium = lin(a.magnesium, b.magnesium);
    m.sodium = lin(a.sodium, b.sodium);
    m.potassium = lin(a.potassium, b.potassium);
    m.ammonium = lin(a.ammonium, b.ammonium);
    m.iron = lin(a.iron, b.iron);
    m.manganese = lin(a.manganese, b.manganese);
    m.chloride = lin(a.chloride, b.chloride);
    m.sulfate = lin(a.sulfate, b.sulfate);
    m.nitrate = lin(a.nitrate, b.nitrate);
    m.oxygen = lin(a.oxygen, b.oxygen);
    m.silica = lin(a.silica, b.silica);
    m.doc = lin(a.doc, b.doc);
    m.pH = pHFor(dic, m.ks43, m.temperature, ionicStrengthOf(m));
    return m;
}

Analysis withFreeCo2(const Analysis& a, double co2Mg)
{
    const Evaluation e = evaluate(a);
    // The mg/l CO2 difference becomes mmol/l of DIC; only DIC changes, so alkalinity stays and
    // apply re-solves pH.
    return apply(a, {.dic = (co2Mg - e.freeCo2) / mCO2});
}

Analysis atTemperature(const Analysis& a, double temperature)
{
    // DIC and alkalinity stay fixed and only pH moves with the new constants.
    const double dic = dicOf(a, ionicStrengthOf(a)) * 1e3;
    Analysis b = a;
    b.temperature = temperature;
    b.pH = pHFor(dic, b.ks43, temperature, ionicStrengthOf(b));
    return b;
}

Analysis concentrated(const Analysis& a, double factor)
{
    // Temperature, oxygen and pH are not scaled; pH is solved from the scaled DIC and ks43.
    const double dic = dicOf(a, ionicStrengthOf(a)) * 1e3 * factor;
    Analysis b = a;
    b.ks43 *= factor;
    b.calcium *= factor;
    b.magnesium *= factor;
    b.sodium *= factor;
    b.potassium *= factor;
    b.ammonium *= factor;
    b.iron *= factor;
    b.manganese *= factor;
    b.chloride *= factor;
    b.sulfate *= factor;
    b.nitrate *= factor;
    b.silica *= factor;
    b.doc *= factor;
    b.pH = pHFor(dic, b.ks43, b.temperature, ionicStrengthOf(b));
    return b;
}

double airCo2(double temperature)
{
    // kh in mol/(l atm) times 4.2e-4 gives mol/l; mCO2 and 1e3 turn it into mg/l.
    return constantsAt(temperature).kh * 4.2e-4 * mCO2 * 1e3;
}

} // namespace water
