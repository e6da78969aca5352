#pragma once

// The maker's data shown by the program: both window captions and the ordering-information
// window; and the maker's demo as its package describes it. Replace these values with your own
// before building. The source is UTF-8. The packages read this file too (cmake/branding.cmake):
// keep each value one string literal, or several side by side, without escapes but \n.
namespace branding {

inline constexpr const char* makerName =
    "Beispiel Aqua GmbH"; // end of the ordering window's caption
inline constexpr const char* makerNameCapitals = "BEISPIEL AQUA GMBH";
inline constexpr const char* street = "Musterstraße 12";
inline constexpr const char* postcodeAndTown = "12345 Musterstadt";
inline constexpr const char* telephone = "0123 / 45 67 89";
inline constexpr const char* email1 = "info@example.com";
inline constexpr const char* email2 = "vertrieb@example.com";
inline constexpr const char* web1 = "www.example.com"; // also ends the main window's caption
inline constexpr const char* web2 = "www.example.org";

// The package of the demo, as package managers and software centres list it: a summary of one
// line (lower case, no full stop) and a paragraph about this demo: what it shows, and to whom.
// The package's description adds what the player and dmo-check do.
inline constexpr const char* packageSummary = "self-running product demonstration of TERVALIN";
inline constexpr const char* demoDescription =
    "TERVALIN is a family of water-chemistry calculation modules. This demonstration shows "
    "them at work, module by module: screenshots of each calculation with German captions, "
    "from the water analysis to the finished plant.";

// The demo's own version, appended to the program's in the package's version
// (0.1.0+demo20261213). Raise it with every new demo, e.g. to its date, and add an entry of that
// version to debian/changelog: the package of a changed demo then replaces the one installed.
// Digits, letters and full stops.
inline constexpr const char* demoVersion = "20261213";

// The terms under which the demo's own files (scripts, pictures, PDF files) are given, as the
// package's copyright file states them: a licence's short name as Debian's copyright files name
// licences ("CC-BY-SA-4.0") and its text. Both empty: all rights reserved by makerName. The
// program keeps its own licence (LICENSE) whatever stands here, and so does the sample demo.
inline constexpr const char* demoLicence = "";
inline constexpr const char* demoLicenceText = "";

} // namespace branding
