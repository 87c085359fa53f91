/* ex01_tipuri.c - tipurile de baza ale limbajului C si dimensiunile lor */
#include <float.h>
#include <limits.h>
#include <stdio.h>

int main(void)
{
    int a = 7, b = 2;
    double x = 7, y = 2;
    unsigned int u = 0;

    printf("Dimensiuni (in octeti) pe acest calculator:\n");
    printf("  char        %2u\n", (unsigned)sizeof(char));
    printf("  short       %2u\n", (unsigned)sizeof(short));
    printf("  int         %2u\n", (unsigned)sizeof(int));
    printf("  long        %2u\n", (unsigned)sizeof(long));
    printf("  long long   %2u\n", (unsigned)sizeof(long long));
    printf("  float       %2u\n", (unsigned)sizeof(float));
    printf("  double      %2u\n", (unsigned)sizeof(double));
    printf("  void *      %2u\n", (unsigned)sizeof(void *));

    printf("\nIn C o constanta caracter are tipul int: sizeof('a') = %u\n", (unsigned)sizeof('a'));

    printf("\nLimite: INT_MIN = %d, INT_MAX = %d\n", INT_MIN, INT_MAX);
    printf("        CHAR_BIT = %d, UINT_MAX = %u\n", CHAR_BIT, UINT_MAX);
    printf("        DBL_DIG = %d cifre zecimale sigure\n", DBL_DIG);

    printf("\nImpartire intreaga:  %d / %d = %d, rest %d\n", a, b, a / b, a % b);
    printf("Impartire reala:     %.1f / %.1f = %.2f\n", x, y, x / y);
    printf("Conversie explicita: (double)%d / %d = %.2f\n", a, b, (double)a / b);

    u = u - 1; /* aritmetica fara semn este modulo 2^n */
    printf("\n0u - 1 = %u (depasirea la unsigned este bine definita)\n", u);
    return 0;
}
