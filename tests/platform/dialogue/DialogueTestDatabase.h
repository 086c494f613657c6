/*
 * Turns YAML text into a shared, read-only database for tests, and holds a small sample to feed
 * it. Problems found while loading become failures of the running test, so a mistake in the sample
 * or in a test's own YAML is reported where it is used.
 */
#pragma once
// A small database the dialogue tests share, and a loader for ones written in a test.

#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/dialogue/DialogueDatabase.h"

namespace cid::test {

// ADD_FAILURE does not return, so all problems are listed before the function goes on.
inline std::shared_ptr<const DialogueDatabase> LoadDatabase(std::string_view yaml) {
    std::vector<ContentProblem> problems;
    auto db = DialogueDatabase::LoadString(yaml, "test.yaml", problems);
    for (const ContentProblem& p : problems) ADD_FAILURE() << p.ToString();
    // Text that gives no database yields an empty one, so callers never receive a null pointer.
    return db ? std::make_shared<const DialogueDatabase>(std::move(*db)) : std::make_shared<const DialogueDatabase>();
}

// Tests depend on details here: the space ending "Boas vindas ", names with spaces, Bom vizinho
// without a state, and the number of values. In Avança, the break stops after one step: entry 1
// becomes a success and entry 2 active. Without it the loop would reach entry 2, find it active
// and run on to the end.
inline constexpr std::string_view kSmallDatabase = R"(
actors:
  Player:
    Display Name: Jogador
  Tia Mei:
    Display Name: Tia Mei
    Humor: 3
items:
  Senhor Almofadinhas:
    State: false
variables:
  Pontos: 0
  Nome: ""
  Water Box Concluido: false
quests:
  - title: "Boas vindas "
    state: active
    entries:
      - { description: Fale com a tia, state: active }
      - { description: Vá para casa }
      - { description: Durma }
  - title: Bom vizinho
    entries:
      - { description: Ajude os vizinhos }
  - title: Reciclagem
    state: active
    entries:
      - { description: Junte sucata, state: active }
conversations:
  - id: 1
    title: Avança
    nodes:
      - id: 0
        speaker: Tia Mei
        text: Vamos lá.
        script: |
          local q = Quest["Boas vindas "]
          for n = 1, q.EntryCount do
            if q.Entry[n] == "active" then
              q.Entry[n] = "success"
              if n < q.EntryCount then q.Entry[n + 1] = "active" end
              break
            end
          end
  - id: 2
    title: Conversa
    nodes:
      - id: 0
        speaker: Tia Mei
        text: Olá, tudo bem?
        links: [1, 2, 3]
      - id: 1
        player: true
        text: Tudo ótimo!
        condition: Variable["Pontos"] >= 10
        script: Variable["Pontos"] = Variable["Pontos"] + 1
        links: [4]
      - id: 2
        player: true
        text: Mais ou menos.
        links: [5, 4]
      - id: 3
        player: true
        text: Não quero falar.
        condition: false
      - id: 4
        speaker: Tia Mei
        text: Que bom!
      - id: 5
        speaker: Tia Mei
        text: Que pena.
        condition: Variable["Nome"] == "Ana"
)";

}  // namespace cid::test
