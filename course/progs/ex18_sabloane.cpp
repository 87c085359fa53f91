// ex18_sabloane.cpp - sabloane de functii si de clase, comparate cu macrourile din C
#include <cstddef>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#define MAX_MACRO(a, b) ((a) > (b) ? (a) : (b)) // stilul C: text inlocuit, fara tipuri

template <typename T>
T maxim(T a, T b) // stilul C++: o functie adevarata, generata pentru fiecare tip
{
    return a > b ? a : b;
}

template <typename T>
class Stiva {
public:
    void pune(const T& x) { m_elemente.push_back(x); }
    T scoate()
    {
        if (m_elemente.empty()) {
            throw std::out_of_range("stiva goala");
        }
        T x = m_elemente.back();
        m_elemente.pop_back();
        return x;
    }
    bool goala() const { return m_elemente.empty(); }

private:
    std::vector<T> m_elemente;
};

template <typename T, std::size_t N>
std::size_t lungime(const T (&)[N]) // parametrul sablonului poate fi si o valoare
{
    return N;
}

int main()
{
    std::cout << "maxim(3, 7) = " << maxim(3, 7) << '\n';
    std::cout << "maxim(2.5, 1.5) = " << maxim(2.5, 1.5) << '\n';
    std::cout << "maxim<std::string>(\"mar\", \"para\") = " << maxim<std::string>("mar", "para") << '\n';

    int i = 5, j = 5;
    int m1 = MAX_MACRO(i++, 1); // i++ se evalueaza de doua ori!
    int m2 = maxim(j++, 1);     // j++ se evalueaza o singura data
    std::cout << "\nMAX_MACRO(i++, 1) = " << m1 << ", apoi i = " << i << '\n';
    std::cout << "maxim(j++, 1)     = " << m2 << ", apoi j = " << j << '\n';

    Stiva<std::string> cuvinte;
    for (const char* c : {"unu", "doi", "trei"}) {
        cuvinte.pune(c);
    }
    std::cout << "\nStiva<std::string> scoate in ordine inversa: ";
    while (!cuvinte.goala()) {
        std::cout << cuvinte.scoate() << ' ';
    }
    int v[] = {1, 2, 3, 4};
    std::cout << "\nlungime(v) = " << lungime(v) << '\n';
    return 0;
}
