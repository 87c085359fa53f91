// ex23_exceptii.cpp - exceptii C++: throw, try, catch si desfacerea stivei
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

class EroareNota : public std::runtime_error {
public:
    explicit EroareNota(int nota) : std::runtime_error("nota " + std::to_string(nota) + " nu este intre 1 si 10") {}
};

class Jurnal { // resursa eliberata de destructor, chiar daca zboara o exceptie
public:
    explicit Jurnal(const char* nume) : m_nume(nume) { std::cout << "    deschid " << m_nume << '\n'; }
    ~Jurnal() { std::cout << "    inchid " << m_nume << '\n'; }

private:
    const char* m_nume;
};

int verificaNota(int nota)
{
    if (nota < 1 || nota > 10) {
        throw EroareNota(nota);
    }
    return nota;
}

double medie(const std::vector<int>& note)
{
    Jurnal j("jurnalul mediei");
    if (note.empty()) {
        throw std::invalid_argument("nicio nota");
    }
    int suma = 0;
    for (int n : note) {
        suma += verificaNota(n); // o exceptie aici sare peste restul functiei
    }
    return static_cast<double>(suma) / note.size();
}

int main()
{
    const std::vector<std::vector<int>> cazuri = {{9, 10, 8}, {}, {7, 11, 9}};
    for (const auto& note : cazuri) {
        try {
            std::cout << "  calculez media a " << note.size() << " note\n";
            double m = medie(note);
            std::cout << "  media = " << m << '\n';
        } catch (const EroareNota& e) { // clauzele se incearca in ordine
            std::cout << "  EroareNota: " << e.what() << '\n';
        } catch (const std::exception& e) {
            std::cout << "  std::exception: " << e.what() << '\n';
        }
    }
    try {
        std::vector<int> v(3);
        int x = v.at(5);
        std::cout << "  v.at(5) = " << x << '\n';
    } catch (const std::out_of_range&) {
        std::cout << "  at() verifica indicele si arunca std::out_of_range\n";
    }
    return 0;
}
