// ex13_constructori.cpp - ordinea apelurilor de constructori si destructori
#include <iostream>
#include <string>
#include <utility>

class Urma {
public:
    explicit Urma(std::string nume) : m_nume(std::move(nume)) { std::cout << "  + constructor " << m_nume << '\n'; }
    Urma(const Urma& alta) : m_nume(alta.m_nume + "'") { std::cout << "  + copiere -> " << m_nume << '\n'; }
    ~Urma() { std::cout << "  - destructor  " << m_nume << '\n'; }

    Urma& operator=(const Urma&) = delete; // nu avem nevoie de atribuire aici

private:
    std::string m_nume;
};

class Pereche {
public:
    // Membrii se construiesc in ordinea declararii, inaintea corpului constructorului.
    Pereche() : m_primul("membru 1"), m_alDoilea("membru 2") { std::cout << "  + corpul constructorului Pereche\n"; }
    ~Pereche() { std::cout << "  - corpul destructorului Pereche\n"; }

private:
    Urma m_primul;
    Urma m_alDoilea;
};

void primesteCopie(Urma /* u */) { std::cout << "  (in functie, cu o copie)\n"; }

Urma globala("globala"); // construita inainte de main, distrusa dupa main

int main()
{
    std::cout << "inceput main\n";
    Urma a("a");
    {
        std::cout << "intra in bloc\n";
        Urma b("b");
        Urma c("c");
        std::cout << "iese din bloc: destructorii ruleaza in ordine inversa\n";
    }
    std::cout << "apel prin valoare:\n";
    primesteCopie(a);
    std::cout << "obiect compus:\n";
    {
        Pereche p;
    }
    std::cout << "sfarsit main\n";
    return 0;
}
