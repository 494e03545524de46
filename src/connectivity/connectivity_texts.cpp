/*
 * Looks up the connection panel's fixed words by enum value in a table of English and Croatian
 * pairs. It also builds the external-address hint around a given service name in either language.
 */
#include "connectivity/connectivity_texts.h"

#include <array>

namespace qel::connectivity {
namespace {

struct TextPair {
    const char* english;
    const char* croatian;
};

// Rows follow the order of the AddressText enum, because the enum value is the index; an enum
// value without a matching row makes at() throw std::out_of_range.
constexpr std::array<TextPair, 9> texts = {{
    {"Waiting", "Čekanje"},
    {"Connecting", "Spajanje"},
    {" sec max", " sec max"},
    {"UPnP port mapping failed. Try again.", "UPnP mapiranje porta nije uspjelo. Pokušajte ponovo."},
    {"EXTERNAL IP:", "VANJSKA IP:"},
    {"INTERNAL IP:", "UNUTARNJA IP:"},
    {"OTHER IPs:", "OSTALE IPs:"},
    {"PORT:", "PORT:"},
    {"Double click to copy to clipboard.", "Dvoklik za kopiranje."},
}};

constexpr const char* ProductName = "QEL Pro";

} // namespace

const char* addressText(AddressText id, bool croatian) {
    const TextPair& pair = texts.at(static_cast<std::size_t>(id));
    return croatian ? pair.croatian : pair.english;
}

// Only the product name and the service name vary; the rest of each language's sentence is fixed.
std::string findExternalHint(const std::string& serviceName, bool croatian) {
    if (croatian)
        return std::string("Ako ") + ProductName +
               " ne uspije pronaći Vašu vanjsku IP adresu za mrežno igranje preko direktnog pristupa, možete je "
               "pronaći web servisima kao što je " +
               serviceName + ". Nisam odgovoran za sadržaj te stranice, ona nije moja. Želite li sada otići na tu stranicu?";
    return std::string("If ") + ProductName +
           " fails to find your external IP address for a network playing via direct access, you can find it with web "
           "services such as " +
           serviceName + ". I am not responsible for a content on that site, it's not mine. Proceed to that site now?";
}

} // namespace qel::connectivity
