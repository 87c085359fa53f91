/* compar.h - antet comun exemplelor din curs, bun atat pentru C cat si pentru C++.
   Garda de includere impiedica citirea lui de doua ori in aceeasi unitate de compilare. */
#ifndef COMPAR_H
#define COMPAR_H

#include <stddef.h>

/* Numarul de elemente ale unui tablou (nu al unui pointer!). */
#define LUNGIME_TABLOU(t) (sizeof(t) / sizeof((t)[0]))

#ifdef __cplusplus
extern "C" { /* functiile declarate aici au nume de legatura in stilul C */
#endif

/* Functie de comparare pentru qsort: ordine crescatoare a unor int.
   Intr-o biblioteca adevarata ar fi doar declarata aici si definita intr-un fisier .c;
   extern "C" ii pastreaza atunci numele nedecorat, ca sa o gaseasca si un program C++. */
static inline int compar_intregi(const void *a, const void *b)
{
    int x = *(const int *)a, y = *(const int *)b;
    return (x > y) - (x < y);
}

#ifdef __cplusplus
}
#endif

#endif /* COMPAR_H */
