// ex21_spatii.cpp - spatii de nume, comparate cu prefixele folosite in C
#include <iostream>
#include <string>

// In C numele sunt globale; bibliotecile se feresc de coliziuni cu prefixe: gfx_init, snd_init.
namespace grafica {
void init() { std::cout << "  grafica::init\n"; }
const std::string versiune = "2.1";
} // namespace grafica

namespace sunet {
void init() { std::cout << "  sunet::init\n"; }
namespace efecte { // spatii imbricate
void ecou() { std::cout << "  sunet::efecte::ecou\n"; }
} // namespace efecte
} // namespace sunet

namespace grafica { // un spatiu de nume se poate redeschide
void deseneaza() { std::cout << "  grafica::deseneaza, versiunea " << versiune << '\n'; }
} // namespace grafica

namespace {
int contorIntern = 0; // spatiu anonim: vizibil doar in acest fisier, ca static in C
}

int main()
{
    std::cout << "Nume calificate:\n";
    grafica::init();
    sunet::init();
    sunet::efecte::ecou();
    grafica::deseneaza();

    namespace fx = sunet::efecte; // alias
    fx::ecou();

    {
        using grafica::deseneaza; // aduce un singur nume in domeniul curent
        deseneaza();
    }
    {
        using namespace sunet; // aduce toate numele; de evitat in fisierele antet
        init();
    }
    ++contorIntern;
    std::cout << "contorIntern = " << contorIntern << '\n';
    std::cout << "std:: este spatiul de nume al bibliotecii standard.\n";
    return 0;
}
