// ex10_string.cpp - std::string: sirul care isi gestioneaza singur memoria
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <string>

int main()
{
    std::string nume = "Ada";
    std::string copie = nume; // copiere prin atribuire
    copie += " Lovelace";     // concatenare fara grija dimensiunii
    std::cout << "nume = \"" << nume << "\" (" << nume.size() << " caractere)\n";
    std::cout << "copie = \"" << copie << "\"\n";

    std::string salut = "Salut, " + nume + "! Ai " + std::to_string(nume.size()) + " litere.";
    std::cout << salut << '\n';

    std::cout << std::boolalpha << "\"abc\" < \"abd\": " << (std::string("abc") < "abd") << '\n';

    std::string text = "Limbajul C++ a aparut in 1985";
    std::string::size_type poz = text.find("C++");
    std::cout << "find gaseste \"C++\" la pozitia " << poz << '\n';
    std::cout << "substr(poz, 3) = \"" << text.substr(poz, 3) << "\"\n";
    text.replace(poz, 3, "C cu clase");
    std::cout << "dupa replace: \"" << text << "\"\n";

    int an = std::stoi(text.substr(text.size() - 4));
    std::cout << "stoi pe ultimele 4 caractere: " << an << " (+1 = " << an + 1 << ")\n";

    std::reverse(copie.begin(), copie.end());
    std::cout << "inversat: \"" << copie << "\"\n";
    std::transform(copie.begin(), copie.end(), copie.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::cout << "cu majuscule: \"" << copie << "\"\n";

    std::printf("c_str() pentru functiile C: %s\n", nume.c_str());
    return 0;
}
