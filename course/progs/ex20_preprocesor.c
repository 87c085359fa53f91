/* ex20_preprocesor.c - directivele preprocesorului: #define, macrouri, compilare conditionata */
#include <stdio.h>
#include <stdlib.h>

#include "../compar.h"

#define PI 3.14159265
#define PATRAT_GRESIT(x) x * x        /* fara paranteze */
#define PATRAT(x) ((x) * (x))          /* cu paranteze */
#define AFISEAZA_INT(expr) printf("%-22s = %d\n", #expr, (expr)) /* # face din argument un sir */
#define LIPESTE(a, b) a##b             /* ## lipeste doua simboluri */

#ifndef NIVEL_DETALII
#define NIVEL_DETALII 2
#endif

int main(void)
{
    int LIPESTE(nota, Finala) = 9; /* declara variabila notaFinala */
    int v[] = {23, 4, 42, 15, 8, 16};
    size_t i;

    AFISEAZA_INT(PATRAT_GRESIT(2 + 3)); /* devine 2 + 3 * 2 + 3 = 11 */
    AFISEAZA_INT(PATRAT(2 + 3));        /* devine ((2 + 3) * (2 + 3)) = 25 */
    AFISEAZA_INT(notaFinala);
    AFISEAZA_INT((int)LUNGIME_TABLOU(v));
    printf("aria cercului de raza 2: %.4f\n", PI * PATRAT(2.0));

    qsort(v, LUNGIME_TABLOU(v), sizeof v[0], compar_intregi); /* din compar.h */
    printf("sortat cu compar_intregi:");
    for (i = 0; i < LUNGIME_TABLOU(v); i++) {
        printf(" %d", v[i]);
    }
    printf("\n");

#if NIVEL_DETALII >= 2
    printf("\nfisier %s, linia %d, functia %s\n", __FILE__, __LINE__, __func__);
#endif
#ifdef __STDC_VERSION__
    printf("compilat ca C, __STDC_VERSION__ = %ldL\n", (long)__STDC_VERSION__);
#endif
#ifdef __cplusplus
    printf("compilat ca C++\n");
#else
    printf("__cplusplus nu este definit: compilatorul de C a tradus fisierul\n");
#endif
    printf("antetul compar.h este inclus o singura data datorita garzii COMPAR_H\n");
    return 0;
}
