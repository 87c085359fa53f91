// ex06_functii.cpp - supraincarcare, argumente implicite, transmitere prin referinta
#include <iostream>
#include <string>

const double PI = 3.14159265358979;

// Trei functii cu acelasi nume: compilatorul alege dupa tipul si numarul argumentelor.
double arie(double raza) { return PI * raza * raza; }
double arie(double latime, double inaltime) { return latime * inaltime; }
int arie(int latura) { return latura * latura; }

// Argumentele implicite se scriu o singura data, de la dreapta la stanga.
void saluta(const std::string& nume, const std::string& formula = "Buna ziua", int ori = 1)
{
    for (int i = 0; i < ori; ++i) {
        std::cout << formula << ", " << nume << "!\n";
    }
}

inline int patrat(int x) { return x * x; } // sugestie de expandare in loc de apel

void dubleazaCopia(int x) { x *= 2; }  // primeste o copie
void dubleaza(int& x) { x *= 2; }      // primeste variabila insasi

int main()
{
    std::cout << "arie(1.0)      = " << arie(1.0) << "  (cerc)\n";
    std::cout << "arie(2.0, 3.5) = " << arie(2.0, 3.5) << "  (dreptunghi)\n";
    std::cout << "arie(4)        = " << arie(4) << "  (patrat, varianta int)\n\n";

    saluta("Ana");
    saluta("Mihai", "Noroc");
    saluta("grupa QZ-417", "Bine ati venit", 2);

    std::cout << "\npatrat(9) = " << patrat(9) << '\n';
    int v = 10;
    dubleazaCopia(v);
    std::cout << "dupa dubleazaCopia(v): v = " << v << '\n';
    dubleaza(v);
    std::cout << "dupa dubleaza(v):      v = " << v << '\n';
    return 0;
}
