// ex15_new.cpp - memorie dinamica in C++: new/delete, new[]/delete[], unique_ptr, vector
#include <iostream>
#include <memory>
#include <string>
#include <vector>

struct Nod {
    explicit Nod(int v) : valoare(v) { std::cout << "  constructor Nod(" << valoare << ")\n"; }
    ~Nod() { std::cout << "  destructor Nod(" << valoare << ")\n"; }
    int valoare;
};

int main()
{
    std::cout << "new / delete (apeleaza constructorul si destructorul):\n";
    Nod* p = new Nod(1); // malloc nu ar apela constructorul
    std::cout << "  p->valoare = " << p->valoare << '\n';
    delete p;

    std::cout << "new[] / delete[]:\n";
    int* v = new int[5]{1, 2, 3, 4, 5};
    int suma = 0;
    for (int i = 0; i < 5; ++i) {
        suma += v[i];
    }
    std::cout << "  suma = " << suma << '\n';
    delete[] v; // delete fara [] ar fi comportament nedefinit

    std::cout << "std::unique_ptr elibereaza singur:\n";
    {
        std::unique_ptr<Nod> u = std::make_unique<Nod>(2);
        std::cout << "  u->valoare = " << u->valoare << '\n';
    } // aici se apeleaza destructorul, fara delete scris de mana

    std::cout << "std::vector creste singur (echivalentul lui realloc):\n";
    std::vector<int> patrate;
    for (int i = 1; i <= 10; ++i) {
        patrate.push_back(i * i);
    }
    std::cout << "  " << patrate.size() << " elemente, capacitate " << patrate.capacity() << ", ultimul "
              << patrate.back() << '\n';

    std::string s = "sir copiat in heap"; // std::string aloca si elibereaza singur
    std::cout << "  " << s << '\n';
    return 0;
}
