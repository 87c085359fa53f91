// ex08_referinte.cpp - referinte C++ comparate cu pointerii din C
#include <algorithm>
#include <iostream>

void interschimbaPtr(int* a, int* b) // stilul C: apelantul scrie &x
{
    int t = *a;
    *a = *b;
    *b = t;
}

void interschimbaRef(int& a, int& b) // stilul C++: apelul arata ca unul prin valoare
{
    int t = a;
    a = b;
    b = t;
}

int& celMaiMare(int* v, int n) // o referinta intoarsa permite modificarea elementului
{
    return *std::max_element(v, v + n);
}

int main()
{
    int x = 3, y = 8;
    interschimbaPtr(&x, &y);
    std::cout << "dupa interschimbaPtr: x = " << x << ", y = " << y << '\n';
    interschimbaRef(x, y);
    std::cout << "dupa interschimbaRef: x = " << x << ", y = " << y << '\n';

    int& r = x; // r este un alt nume pentru x; nu poate fi "mutata" pe alta variabila
    r = 100;
    std::cout << "dupa r = 100: x = " << x << " (aceeasi adresa: " << (&r == &x) << ")\n";

    const int& cr = 2 * y; // o referinta const poate lega un temporar
    std::cout << "const int& cr = 2 * y -> " << cr << '\n';

    int note[] = {7, 10, 9, 6};
    celMaiMare(note, 4) = 0;
    std::cout << "note dupa celMaiMare(...) = 0: ";
    for (int n : note) {
        std::cout << n << ' ';
    }
    std::cout << '\n';

    int* p = nullptr; // nullptr are tip propriu; NULL din C este doar 0
    std::cout << "p este nullptr: " << (p == nullptr) << '\n';
    return 0;
}
