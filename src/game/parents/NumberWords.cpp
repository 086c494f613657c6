/*
 * Builds the words from three tables, splitting off the hundreds and leaving the rest to Below100,
 * with " e " between the parts that are not zero. 342 gives "trezentos", then "quarenta" and
 * "dois": "trezentos e quarenta e dois".
 */
#include "game/parents/NumberWords.h"

namespace cid {
namespace {

constexpr const char* kUnits[] = {"zero",  "um",       "dois",     "três",      "quatro",    "cinco",   "seis",
                                  "sete",  "oito",     "nove",     "dez",       "onze",      "doze",    "treze",
                                  "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
constexpr const char* kTens[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
constexpr const char* kHundreds[] = {"",           "cento",      "duzentos",  "trezentos", "quatrocentos",
                                     "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

std::string Below100(int n) {
    // Numbers up to 19 have words of their own, so the two empty entries of kTens are never
    // reached.
    if (n < 20) return kUnits[n];
    std::string words = kTens[n / 10];
    if (n % 10) words += std::string(" e ") + kUnits[n % 10];
    return words;
}

}  // namespace

std::string NumberWords::Of(int n) {
    if (n < 0 || n > 999) return std::to_string(n);
    if (n < 100) return Below100(n);
    // Exactly one hundred is "cem"; the table's "cento" serves 101 to 199.
    if (n == 100) return "cem";
    std::string words = kHundreds[n / 100];
    if (n % 100) words += " e " + Below100(n % 100);
    return words;
}

}  // namespace cid
