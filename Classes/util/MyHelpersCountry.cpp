// MyHelpers: the country-code list of the profile screen.
#include "util/MyHelpers.h"

namespace MyHelpers {

// Supplies the fixed table of three-letter country codes behind the profile list. The vector is a
// function-local static, so it is built on the first call and every later call returns that same
// object; C++ guarantees that concurrent first calls build it only once. It holds codes and no
// display names, so a caller has to get the text for a row elsewhere. Position carries meaning:
// index 0 is "JPN" and index 5 is "USA", and inserting a code shifts the index of all that follow
// it.
const std::vector<std::string>& getLangCodeList() {
    // ISO 3166-1 alpha-3. The order is what the profile list shows (Japan first, then by the
    // countries' Japanese names); do not sort it.
    static const std::vector<std::string> kCodes = {
        "JPN", "ISL", "IRL", "AZE", "AFG", "USA", "VIR", "ASM", "ARE", "DZA", "ARG", "ABW", "ALB", "ARM", "AIA", "AGO",
        "ATG", "AND", "YEM", "GBR", "IOT", "VGB", "ISR", "ITA", "IRQ", "IRN", "IND", "IDN", "WLF", "UGA", "UKR", "UZB",
        "URY", "ECU", "EGY", "EST", "ETH", "ERI", "SLV", "AUS", "AUT", "ALA", "OMN", "NLD", "GHA", "CPV", "GGY", "GUY",
        "KAZ", "QAT", "UMI", "CAN", "GAB", "CMR", "GMB", "KHM", "MNP", "GIN", "GNB", "CYP", "CUB", "CUW", "GRC", "KIR",
        "KGZ", "GTM", "GLP", "GUM", "KWT", "COK", "GRL", "CXR", "GEO", "GRD", "HRV", "CYM", "KEN", "CIV", "CCK", "CRI",
        "COM", "COL", "COG", "COD", "SAU", "SGS", "WSM", "STP", "BLM", "ZMB", "SPM", "SMR", "MAF", "SLE", "DJI", "GIB",
        "JEY", "JAM", "SYR", "SGP", "SXM", "ZWE", "CHE", "SWE", "SDN", "SJM", "ESP", "SUR", "LKA", "SVK", "SVN", "SWZ",
        "SYC", "GNQ", "SEN", "SRB", "KNA", "VCT", "SHN", "LCA", "SOM", "SLB", "TCA", "THA", "KOR", "TWN", "TJK", "TZA",
        "CZE", "TCD", "CAF", "CHN", "TUN", "PRK", "CHL", "TUV", "DNK", "DEU", "TGO", "TKL", "DOM", "DMA", "TTO", "TKM",
        "TUR", "TON", "NGA", "NRU", "NAM", "ATA", "NIU", "NIC", "NER", "ESH", "NCL", "NZL", "NPL", "NFK", "NOR", "HMD",
        "BHR", "HTI", "PAK", "VAT", "PAN", "VUT", "BHS", "PNG", "BMU", "PLW", "PRY", "BRB", "PSE", "HUN", "BGD", "TLS",
        "PCN", "FJI", "PHL", "FIN", "BTN", "BVT", "PRI", "FRO", "FLK", "BRA", "FRA", "GUF", "PYF", "ATF", "BGR", "BFA",
        "BRN", "BDI", "VNM", "BEN", "VEN", "BLR", "BLZ", "PER", "BEL", "POL", "BIH", "BWA", "BES", "BOL", "PRT", "HKG",
        "HND", "MHL", "MAC", "MKD", "MDG", "MYT", "MWI", "MLI", "MLT", "MTQ", "MYS", "IMN", "FSM", "ZAF", "SSD", "MMR",
        "MEX", "MUS", "MRT", "MOZ", "MCO", "MDV", "MDA", "MAR", "MNG", "MNE", "MSR", "JOR", "LAO", "LVA", "LTU", "LBY",
        "LIE", "LBR", "ROU", "LUX", "RWA", "LSO", "LBN", "REU", "RUS",
    };
    // The reference stays valid until static objects are destroyed at exit, so callers may keep
    // it; one that needs another order must sort its own copy.
    return kCodes;
}

}  // namespace MyHelpers
