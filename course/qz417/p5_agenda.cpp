// p5_agenda.cpp - grupa QZ-417, lucrarea 5 (Radu Moldovan)
// O agenda telefonica: std::map tine numele sortate, cautarea dupa prefix foloseste lower_bound.
#include <iostream>
#include <map>
#include <string>

class Agenda {
public:
    void adauga(const std::string& nume, const std::string& telefon)
    {
        auto [it, nou] = m_intrari.insert_or_assign(nume, telefon);
        std::cout << (nou ? "  adaugat:     " : "  actualizat:  ") << it->first << '\n';
    }

    bool sterge(const std::string& nume) { return m_intrari.erase(nume) > 0; }

    void listeaza() const
    {
        for (const auto& [nume, telefon] : m_intrari) {
            std::cout << "  " << nume << std::string(20 - nume.size(), '.') << ' ' << telefon << '\n';
        }
    }

    void cautaPrefix(const std::string& prefix) const
    {
        std::cout << "Nume care incep cu \"" << prefix << "\":\n";
        for (auto it = m_intrari.lower_bound(prefix);
             it != m_intrari.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
            std::cout << "  " << it->first << ": " << it->second << '\n';
        }
    }

private:
    std::map<std::string, std::string> m_intrari;
};

int main()
{
    Agenda a;
    a.adauga("Munteanu Andrei", "0721 000 101");
    a.adauga("Rusu Elena", "0721 000 202");
    a.adauga("Ciobanu Mihai", "0721 000 303");
    a.adauga("Lungu Ioana", "0721 000 404");
    a.adauga("Moldovan Radu", "0721 000 505");
    a.adauga("Rusu Elena", "0721 000 222");
    a.adauga("Rusu Dan", "0721 000 606");

    std::cout << "\nAgenda, in ordine alfabetica:\n";
    a.listeaza();
    std::cout << '\n';
    a.cautaPrefix("Rusu");
    std::cout << "\nsterge(\"Lungu Ioana\"): " << (a.sterge("Lungu Ioana") ? "da" : "nu") << '\n';
    std::cout << "sterge(\"Popa Ion\"): " << (a.sterge("Popa Ion") ? "da" : "nu") << '\n';
    std::cout << "\nAgenda dupa stergere:\n";
    a.listeaza();
    return 0;
}
