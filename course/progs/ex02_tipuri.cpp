// ex02_tipuri.cpp - tipurile de baza vazute din C++
#include <iostream>
#include <limits>
#include <typeinfo>

int main()
{
    bool gata = true;   // bool este tip de baza in C++ (in C: _Bool / stdbool.h)
    auto n = 42;        // tipul se deduce din initializare: int
    auto pi = 3.14159;  // double
    char c{'a'};        // initializare cu acolade
    // int mic{3.7};    // eroare de compilare: conversie cu pierdere ("narrowing")

    std::cout << "sizeof(bool) = " << sizeof(bool) << ", gata = " << gata << '\n';
    std::cout << std::boolalpha << "cu boolalpha: gata = " << gata << '\n';
    std::cout << "In C++ o constanta caracter are tipul char: sizeof('a') = " << sizeof('a') << '\n';
    std::cout << "c = " << c << ", iar ca numar: " << static_cast<int>(c) << '\n';
    std::cout << "auto n  -> int?    " << (typeid(n) == typeid(int)) << '\n';
    std::cout << "auto pi -> double? " << (typeid(pi) == typeid(double)) << '\n';

    std::cout << "\nstd::numeric_limits<int>::max()    = " << std::numeric_limits<int>::max() << '\n';
    std::cout << "std::numeric_limits<double>::digits10 = " << std::numeric_limits<double>::digits10 << '\n';
    std::cout << "std::numeric_limits<char>::is_signed  = " << std::numeric_limits<char>::is_signed << '\n';

    const int zile = 7; // in C++ o variabila const poate da dimensiunea unui tablou
    int ore[zile] = {8, 8, 8, 8, 6, 0, 0};
    int total = 0;
    for (int h : ore) { // for pe domeniu (C++11)
        total += h;
    }
    std::cout << "\nOre lucrate intr-o saptamana: " << total << '\n';
    return 0;
}
