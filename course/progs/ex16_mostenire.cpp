// ex16_mostenire.cpp - mostenire si functii virtuale
#include <iostream>
#include <memory>
#include <string>
#include <vector>

class Forma {
public:
    virtual ~Forma() = default; // destructor virtual: stergere corecta prin pointer la baza
    virtual double arie() const = 0; // functie virtuala pura: Forma este abstracta
    virtual std::string nume() const { return "forma"; }
    void descrie() const { std::cout << "  " << nume() << " cu aria " << arie() << '\n'; }
};

class Cerc : public Forma {
public:
    explicit Cerc(double r) : m_r(r) {}
    double arie() const override { return 3.14159265 * m_r * m_r; }
    std::string nume() const override { return "cerc"; }

private:
    double m_r;
};

class Dreptunghi : public Forma {
public:
    Dreptunghi(double l, double h) : m_l(l), m_h(h) {}
    double arie() const override { return m_l * m_h; }
    std::string nume() const override { return "dreptunghi"; }

protected:
    double m_l;
    double m_h;
};

class Patrat : public Dreptunghi {
public:
    explicit Patrat(double l) : Dreptunghi(l, l) {}
    std::string nume() const override { return "patrat"; }
};

int main()
{
    std::vector<std::unique_ptr<Forma>> forme;
    forme.push_back(std::make_unique<Cerc>(1.0));
    forme.push_back(std::make_unique<Dreptunghi>(2.0, 3.0));
    forme.push_back(std::make_unique<Patrat>(4.0));

    std::cout << "Acelasi apel, comportament diferit (legare dinamica):\n";
    double total = 0;
    for (const auto& f : forme) {
        f->descrie();
        total += f->arie();
    }
    std::cout << "Aria totala: " << total << '\n';

    Patrat p(2.0);
    Dreptunghi& d = p; // un Patrat este un Dreptunghi
    std::cout << "prin referinta la baza: " << d.nume() << '\n';
    return 0;
}
