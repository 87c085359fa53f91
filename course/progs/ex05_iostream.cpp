// ex05_iostream.cpp - iesire cu cout si manipulatori, citire cu getline
#include <iomanip>
#include <iostream>
#include <string>

int main()
{
    int n = 255;
    double x = 3.14159265;

    std::cout << '[' << n << "] [" << std::setw(5) << n << "] [" << std::left << std::setw(5) << n << ']'
              << std::right << '\n';
    std::cout << "[" << std::setfill('0') << std::setw(5) << n << "]" << std::setfill(' ') << '\n';
    std::cout << "hexazecimal " << std::hex << n << ", octal " << std::oct << n << std::dec << '\n';
    std::cout << "implicit " << x << ", fixed " << std::fixed << std::setprecision(2) << x << ", scientific "
              << std::scientific << x << std::defaultfloat << '\n';
    std::cout << "bool: " << true << " / " << std::boolalpha << true << std::noboolalpha << '\n';

    // Operatorul << stie tipul fiecarui operand: nu exista coduri de format gresite.
    std::cout << "\nCum te numesti? " << std::flush;
    std::string nume;
    if (std::getline(std::cin, nume) && !nume.empty()) {
        std::cout << "Salut, " << nume << "! Numele tau are " << nume.size() << " caractere.\n";
    } else {
        std::cout << "\nNu am citit nimic (sfarsit de intrare).\n";
    }
    return 0;
}
