#pragma once

// A small water-chemistry model behind the numbers on the sample slides: carbonate
// equilibrium with activity corrections, calcite saturation, mixing and dosing. The values are
// meant to be consistent with each other on a slide, not to replace a real calculation.
namespace water {

// A water analysis; concentrations in mg/l unless the name says otherwise.
struct Analysis {
    double temperature = 10.0; // °C
    double pH = 7.2;
    double ks43 = 3.0; // acid capacity to pH 4.3, mmol/l
    double calcium = 80.0;
    double magnesium = 10.0;
    double sodium = 15.0;
    double potassium = 2.0;
    double ammonium = 0.0;
    double iron = 0.0;
    double manganese = 0.0;
    double chloride = 30.0;
    double sulfate = 60.0;
    double nitrate = 10.0;
    double oxygen = 8.0;
    double silica = 12.0;
    double doc = 1.5;
};

// What follows from an analysis.
struct Evaluation {
    double ionicStrength = 0;     // mol/l
    double dic = 0;               // total inorganic carbon, mmol/l
    double hydrogenCarbonate = 0; // mg/l
    double carbonate = 0;         // mg/l
    double freeCo2 = 0;           // mg/l
    double kb82 = 0;              // base capacity to pH 8.2, mmol/l
    double equilibriumCo2 = 0;    // free CO2 in calcite equilibrium, mg/l
    double excessCo2 = 0;         // mg/l, negative when below equilibrium
    double saturationIndex = 0;
    double pHc = 0;                  // pH of calcite saturation
    double calciteCapacity = 0;      // mg/l CaCO3; positive: dissolving, negative: precipitating
    double totalHardness = 0;        // mmol/l
    double hardnessDH = 0;           // °dH
    double carbonateHardness = 0;    // °dH
    double nonCarbonateHardness = 0; // °dH
    double conductivity = 0;         // µS/cm at 25 °C
    double cations = 0;              // mmol/l of charge
    double anions = 0;               // mmol/l of charge
    double balanceError = 0;         // %
    double salinity = 0;             // dissolved solids, mg/l
};

Evaluation evaluate(const Analysis& a);

// pH of a water with the given inorganic carbon and alkalinity (mmol/l).
double pHFor(double dicMmol, double alkalinityMmol, double temperature, double ionicStrength);

// Changes applied to a water, in mmol/l; the pH follows from the new carbonate system.
struct Change {
    double alkalinity = 0;
    double dic = 0;
    double calcium = 0;
    double magnesium = 0;
    double sodium = 0;
    double chloride = 0;
    double sulfate = 0;
};
Analysis apply(const Analysis& a, const Change& c);

// `share` of b mixed into (1 - share) of a, with the pH found anew.
Analysis mix(const Analysis& a, const Analysis& b, double share);

// The same water with its free CO2 brought towards `co2Mg` (mg/l), alkalinity unchanged.
Analysis withFreeCo2(const Analysis& a, double co2Mg);

// The same water warmed or cooled (closed system).
Analysis atTemperature(const Analysis& a, double temperature);

// The water concentrated by `factor` (osmosis concentrate), carbonate system included.
Analysis concentrated(const Analysis& a, double factor);

// Free CO2 of air-equilibrated water at the temperature, mg/l.
double airCo2(double temperature);

// Molar masses in g/mol.
inline constexpr double mCa = 40.078;
inline constexpr double mMg = 24.305;
inline constexpr double mNa = 22.990;
inline constexpr double mK = 39.098;
inline constexpr double mNH4 = 18.038;
inline constexpr double mCl = 35.453;
inline constexpr double mSO4 = 96.06;
inline constexpr double mNO3 = 62.004;
inline constexpr double mHCO3 = 61.017;
inline constexpr double mCO3 = 60.009;
inline constexpr double mCO2 = 44.010;
inline constexpr double mCaCO3 = 100.087;
inline constexpr double mFe = 55.845;
inline constexpr double mMn = 54.938;

} // namespace water
