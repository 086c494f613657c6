#pragma once
// A shown text as it is read aloud. The synthesiser reads words and plain numbers well
// by itself; what a screen writes in signs is put into words first:
//   "02:06"  -> "2 minutos e 6 segundos" (a countdown's minutes and seconds)
//   "3/6", "15 / 20" -> "3 de 6", "15 de 20" (a counter)
//   "x5"     -> "5" (how many were picked up)
//   line breaks and list dashes -> pauses
//   "♥", "←", "→"... -> what they picture ("coração", "esquerda", "direita")
//   a sign alone ("+", "<", ">") -> what it does ("mais", "anterior", "próximo")
// Names stay as they were typed.

#include <string>
#include <string_view>

namespace cid {

class SpokenText {
public:
    static std::string ForSpeech(std::string_view shown);
    // Adds a text after another as a sentence of its own: "Parabéns!" then "Você
    // venceu" give "Parabéns! Você venceu", "Fim" then "De novo" give "Fim. De novo".
    static void Append(std::string& said, std::string_view more);
    // What would be left unread or misread once put into words: the signs that are
    // neither letters, digits, spaces nor ordinary punctuation. Empty when the whole
    // text can be spoken (an empty text too: nothing is shown).
    static std::string Unspeakable(std::string_view shown);
};

}  // namespace cid
