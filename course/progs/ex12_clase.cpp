// ex12_clase.cpp - clase in C++: datele si functiile lor impreuna
#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

class Punct {
public:
    Punct(double x = 0, double y = 0) : m_x(x), m_y(y) {}

    double x() const { return m_x; }
    double y() const { return m_y; }
    double distantaPana(const Punct& alt) const { return std::hypot(m_x - alt.m_x, m_y - alt.m_y); }

    Punct operator+(const Punct& alt) const { return Punct(m_x + alt.m_x, m_y + alt.m_y); }

private:
    double m_x;
    double m_y;
};

std::ostream& operator<<(std::ostream& out, const Punct& p) { return out << '(' << p.x() << ", " << p.y() << ')'; }

class Student {
public:
    Student(std::string nume, int grupa, double medie) : m_nume(std::move(nume)), m_grupa(grupa), m_medie(medie) {}

    void mareste(double cu) { m_medie = std::min(10.0, m_medie + cu); } // regula sta in clasa
    void afiseaza() const { std::cout << "  " << m_nume << ", grupa " << m_grupa << ", media " << m_medie << '\n'; }

private:
    std::string m_nume; // nu se poate depasi, spre deosebire de char nume[32]
    int m_grupa;
    double m_medie;
};

int main()
{
    std::vector<Student> grupa = {{"Elena Rusu", 417, 9.25}, {"Mihai Ciobanu", 417, 8.40}, {"Ioana Lungu", 417, 9.80}};
    std::cout << "Studentii grupei:\n";
    for (const Student& s : grupa) {
        s.afiseaza();
    }
    grupa[1].mareste(0.5);
    std::cout << "Dupa marire:\n";
    grupa[1].afiseaza();
    // grupa[1].m_medie = 11; // eroare: m_medie este private

    Punct a, b(3, 4);
    std::cout << "\na = " << a << ", b = " << b << ", a + b = " << a + b << '\n';
    std::cout << "distanta(a, b) = " << a.distantaPana(b) << '\n';
    std::cout << "In C++ struct si class difera doar prin accesul implicit (public / private).\n";
    return 0;
}
