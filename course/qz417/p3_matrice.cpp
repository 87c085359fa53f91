// p3_matrice.cpp - grupa QZ-417, lucrarea 3 (Mihai Ciobanu)
// O clasa Matrice cu operatori supraincarcati: +, *, == si afisare cu <<.
#include <iomanip>
#include <iostream>
#include <stdexcept>
#include <vector>

class Matrice {
public:
    Matrice(int linii, int coloane, double valoare = 0.0)
        : m_linii(linii), m_coloane(coloane), m_date(static_cast<std::size_t>(linii * coloane), valoare)
    {
    }

    static Matrice unitate(int n)
    {
        Matrice u(n, n);
        for (int i = 0; i < n; ++i) {
            u(i, i) = 1.0;
        }
        return u;
    }

    int linii() const { return m_linii; }
    int coloane() const { return m_coloane; }

    // operator() da acces la element, ca m[i][j] dintr-un tablou C
    double& operator()(int i, int j) { return m_date[index(i, j)]; }
    double operator()(int i, int j) const { return m_date[index(i, j)]; }

    Matrice operator+(const Matrice& b) const
    {
        if (m_linii != b.m_linii || m_coloane != b.m_coloane) {
            throw std::invalid_argument("dimensiuni diferite la adunare");
        }
        Matrice r(m_linii, m_coloane);
        for (std::size_t k = 0; k < m_date.size(); ++k) {
            r.m_date[k] = m_date[k] + b.m_date[k];
        }
        return r;
    }

    Matrice operator*(const Matrice& b) const
    {
        if (m_coloane != b.m_linii) {
            throw std::invalid_argument("dimensiuni incompatibile la inmultire");
        }
        Matrice r(m_linii, b.m_coloane);
        for (int i = 0; i < m_linii; ++i) {
            for (int j = 0; j < b.m_coloane; ++j) {
                for (int k = 0; k < m_coloane; ++k) {
                    r(i, j) += (*this)(i, k) * b(k, j);
                }
            }
        }
        return r;
    }

    bool operator==(const Matrice& b) const
    {
        return m_linii == b.m_linii && m_coloane == b.m_coloane && m_date == b.m_date;
    }

private:
    std::size_t index(int i, int j) const
    {
        if (i < 0 || i >= m_linii || j < 0 || j >= m_coloane) {
            throw std::out_of_range("indice in afara matricei");
        }
        return static_cast<std::size_t>(i * m_coloane + j);
    }

    int m_linii;
    int m_coloane;
    std::vector<double> m_date;
};

std::ostream& operator<<(std::ostream& out, const Matrice& m)
{
    for (int i = 0; i < m.linii(); ++i) {
        out << "  |";
        for (int j = 0; j < m.coloane(); ++j) {
            out << std::setw(6) << m(i, j);
        }
        out << " |\n";
    }
    return out;
}

int main()
{
    Matrice a(2, 3);
    Matrice b(3, 2);
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 3; ++j) {
            a(i, j) = i + j + 1;
            b(j, i) = (i + 1) * (j + 1);
        }
    }
    std::cout << "A (2 x 3):\n" << a << "B (3 x 2):\n" << b;
    Matrice c = a * b;
    std::cout << "A * B (2 x 2):\n" << c;
    std::cout << "(A * B) + I:\n" << c + Matrice::unitate(2);
    std::cout << std::boolalpha << "A * I == A: " << (a * Matrice::unitate(3) == a) << '\n';
    try {
        std::cout << a + b;
    } catch (const std::invalid_argument& e) {
        std::cout << "A + B: " << e.what() << '\n';
    }
    return 0;
}
