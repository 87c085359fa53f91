// ex25_fstream.cpp - fisiere in C++: ifstream, ofstream, getline
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

int main()
{
    const std::string numeSursa = "ex25_fstream.cpp"; // programul ruleaza in dosarul exemplelor
    std::ifstream in(numeSursa);
    if (!in) {
        std::cout << "Nu pot deschide " << numeSursa << '\n';
    } else {
        std::string linie;
        int linii = 0;
        int cuvinte = 0;
        while (std::getline(in, linie)) {
            ++linii;
            if (linii <= 3) {
                std::cout << "  " << linii << "| " << linie << '\n';
            }
        }
        in.clear(); // dupa sfarsitul fisierului fluxul este in starea eof
        in.seekg(0);
        std::string cuvant;
        while (in >> cuvant) {
            ++cuvinte;
        }
        std::cout << "Sursa " << numeSursa << " are " << linii << " linii si " << cuvinte << " cuvinte.\n\n";
    } // destructorul lui in inchide fisierul: nu exista fclose uitat

    const std::filesystem::path temporar = std::filesystem::temp_directory_path() / "velnor_ex25.txt";
    {
        std::ofstream out(temporar);
        for (int i = 1; i <= 5; ++i) {
            out << i * 10 << '\n';
        }
    }
    std::ifstream inapoi(temporar);
    int n = 0;
    int suma = 0;
    while (inapoi >> n) {
        suma += n;
    }
    inapoi.close();
    std::filesystem::remove(temporar);
    std::cout << "Am scris 5 numere in " << temporar.filename().string() << " si le-am citit inapoi: suma = " << suma
              << '\n';
    return 0;
}
