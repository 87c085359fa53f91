// ex19_stl.cpp - biblioteca standard: vector, map, algoritmi
#include <algorithm>
#include <iostream>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

int main()
{
    std::vector<int> note = {7, 10, 4, 9, 8, 10, 5, 6};
    std::sort(note.begin(), note.end());
    std::cout << "note sortate: ";
    for (int n : note) {
        std::cout << n << ' ';
    }
    double medie = std::accumulate(note.begin(), note.end(), 0.0) / note.size();
    std::cout << "\nmedia: " << medie << '\n';
    auto promovate = std::count_if(note.begin(), note.end(), [](int n) { return n >= 5; });
    std::cout << "promovate: " << promovate << " din " << note.size() << '\n';
    auto primul10 = std::find(note.begin(), note.end(), 10);
    std::cout << "primul 10 este pe pozitia " << (primul10 - note.begin()) << '\n';
    note.erase(std::remove(note.begin(), note.end(), 10), note.end());
    std::cout << "fara note de 10 raman " << note.size() << " note\n";

    const std::string text = "un program C este si un program C++ daca nu foloseste cuvinte rezervate C++ "
                             "si un program C++ nu este intotdeauna un program C";
    std::map<std::string, int> frecvente; // cheile sunt tinute sortate
    std::istringstream cuvinte(text);
    std::string cuvant;
    while (cuvinte >> cuvant) {
        ++frecvente[cuvant]; // operator[] creeaza cheia cu valoarea 0 daca lipseste
    }
    std::cout << "\nfrecventa cuvintelor (std::map, ordine alfabetica):\n";
    for (const auto& [c, n] : frecvente) { // legare structurata, C++17
        std::cout << "  " << c << ": " << n << '\n';
    }

    std::vector<std::pair<std::string, int>> top(frecvente.begin(), frecvente.end());
    std::stable_sort(top.begin(), top.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::cout << "cel mai frecvent: \"" << top.front().first << "\" de " << top.front().second << " ori\n";
    return 0;
}
