/* ex03_control.c - instructiunile de control: if, for, while, do-while, switch */
#include <stdio.h>

static const char *numeZi(int zi)
{
    switch (zi) {
    case 1: return "luni";
    case 2: return "marti";
    case 3: return "miercuri";
    case 4: return "joi";
    case 5: return "vineri";
    case 6:
    case 7: return "zi de weekend"; /* doua etichete, acelasi cod */
    default: return "zi inexistenta";
    }
}

int main(void)
{
    int n, d, zi, suma, cifre, numar;

    printf("Numerele prime mai mici decat 50:\n");
    for (n = 2; n < 50; n++) {
        int prim = 1;
        for (d = 2; d * d <= n; d++) {
            if (n % d == 0) {
                prim = 0;
                break; /* iese doar din bucla interioara */
            }
        }
        if (!prim) {
            continue;
        }
        printf("%d ", n);
    }
    printf("\n\nZilele saptamanii (switch):\n");
    for (zi = 0; zi <= 8; zi += 2) {
        printf("  %d -> %s\n", zi, numeZi(zi));
    }

    numar = 2024;
    suma = 0;
    cifre = 0;
    while (numar > 0) {
        suma += numar % 10;
        numar /= 10;
        cifre++;
    }
    printf("\n2024 are %d cifre cu suma %d (while)\n", cifre, suma);

    n = 0;
    do {
        printf("do-while ruleaza cel putin o data: n = %d\n", n);
    } while (n > 0);

    n = 5;
    printf("Operatorul conditional: %d este %s\n", n, n % 2 == 0 ? "par" : "impar");
    return 0;
}
