// p2_stiva.cpp - grupa QZ-417, lucrarea 2 (Elena Rusu)
// Aceeasi verificare a parantezelor ca in p1_paranteze.c, rescrisa in C++:
// std::stack in locul stivei scrise de mana, std::string in locul lui char*.
#include <iomanip>
#include <iostream>
#include <map>
#include <stack>
#include <string>
#include <vector>

// Intoarce -1 daca expresia este echilibrata, altfel pozitia primei greseli.
long verifica(const std::string& expr)
{
    static const std::map<char, char> deschise = {{')', '('}, {']', '['}, {'}', '{'}};
    std::stack<char> s; // creste cat e nevoie: nu mai exista "stiva plina"
    for (std::string::size_type i = 0; i < expr.size(); ++i) {
        char c = expr[i];
        if (c == '(' || c == '[' || c == '{') {
            s.push(c);
        } else if (auto it = deschise.find(c); it != deschise.end()) {
            if (s.empty() || s.top() != it->second) {
                return static_cast<long>(i);
            }
            s.pop();
        }
    }
    return s.empty() ? -1 : static_cast<long>(expr.size());
}

int main()
{
    const std::vector<std::string> expresii = {
        "a[i] = (b + c) * {d - e}", "if (v[(i + 1)] > 0) { x = f(y); }", "(a + b]", "((x)", "}{",
        std::string(100, '(') + std::string(100, ')'), // prea lunga pentru stiva fixa din C
    };
    for (const std::string& e : expresii) {
        long poz = verifica(e);
        std::string afisat = e.size() > 36 ? e.substr(0, 33) + "..." : e;
        std::cout << std::left << std::setw(37) << afisat;
        if (poz < 0) {
            std::cout << "echilibrata\n";
        } else {
            std::cout << "greseala la pozitia " << poz << '\n';
        }
    }
    return 0;
}
