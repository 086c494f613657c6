#pragma once
// The question a grown-up answers to enter the parents' corner: the sum of two numbers
// from 11 to 49, written in words ("Quanto é vinte e três mais dezoito?"), with four
// answers in digits to choose from. Easy for a grown-up, hard for a child still
// learning to read; a wrong answer brings a new question.

#include <array>
#include <string>

namespace cid {

class ParentGate {
public:
    static constexpr int kAnswers = 4;

    // A new question from the game's random numbers.
    void Ask();
    const std::string& Question() const { return question_; }
    const std::array<int, kAnswers>& Answers() const { return answers_; }
    int Right() const { return a_ + b_; }
    // True for the right answer; any other asks again.
    bool Choose(int answer);

private:
    int a_ = 0, b_ = 0;
    std::string question_;
    std::array<int, kAnswers> answers_{};
};

}  // namespace cid
