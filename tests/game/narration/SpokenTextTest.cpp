// Shown texts put into words for the voice, and the signs the voice would misread.

#include <gtest/gtest.h>

#include "game/narration/SpokenText.h"

namespace cid::test {
namespace {

TEST(SpokenText, SignsOfTheScreenBecomeWords) {
    // Minutes of zero are left out and a count of one takes the singular, so "00:01" gives "1
    // segundo". A line break becomes a full stop and a space, but "Fim.\nDe novo" shows that no
    // second stop is added after one already there. A sign such as "+" is named only when it
    // stands alone, since "+10" is kept as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"02:06", "2 minutos e 6 segundos"},
        {"Tempo 01:00", "Tempo 1 minuto"},
        {"00:09", "9 segundos"},
        {"00:01", "1 segundo"},
        {"3/6", "3 de 6"},
        {"15 / 20", "15 de 20"},
        {"Penalidade: 3 / 15", "Penalidade: 3 de 15"},
        {"x5", "5"},
        {"Passos: 100", "Passos: 100"},
        {"+10", "+10"},
        {"Boas vindas\n- Fale com a tia Mei", "Boas vindas. Fale com a tia Mei"},
        {"Fim.\nDe novo", "Fim. De novo"},
        {"Nivel 2", "Nivel 2"},
        {"São 12:30:15", "São 12:30:15"},  // a clock with seconds is not a countdown
        {"JOÃO_2", "JOÃO 2"},
        {"  ", ""},
        {"♥", "coração"},
        {"♡", "coração vazio"},
        {"←", "esquerda"},
        {"+", "mais"},
        {"<", "anterior"},
        {">", "próximo"},
    };
    for (const auto& [shown, said] : cases) EXPECT_EQ(SpokenText::ForSpeech(shown), said) << shown;
}

TEST(SpokenText, TellsWhatTheVoiceCannotRead) {
    EXPECT_EQ(SpokenText::Unspeakable("Olá, você! Ação: 3/6 — “ótimo”…"), "");
    EXPECT_EQ(SpokenText::Unspeakable(""), "");
    EXPECT_EQ(SpokenText::Unspeakable("Vamos ➜"), "➜");
    EXPECT_EQ(SpokenText::Unspeakable("☺"), "☺");
    // Three dots alone come back whole, though the ellipsis at the end of the first text above is
    // no trouble beside words.
    EXPECT_EQ(SpokenText::Unspeakable("..."), "...");
    EXPECT_EQ(SpokenText::Unspeakable("Moedas €"), "€");
}

}  // namespace
}  // namespace cid::test
