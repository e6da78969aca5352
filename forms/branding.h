#pragma once

// The maker's data shown by the program: both window captions and the ordering-information
// window. Replace these values with your own before building; nothing else needs editing.
// The source is UTF-8.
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

} // namespace branding
