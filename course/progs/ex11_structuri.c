/* ex11_structuri.c - structuri in C: date grupate, functiile separat */
#include <stdio.h>

#include "geom.h"

struct Student {
    char nume[32];
    int grupa;
    double medie;
};

static void afiseazaStudent(const struct Student *s)
{
    printf("  %-16s grupa %d, media %.2f\n", s->nume, s->grupa, s->medie);
}

static void maresteMedia(struct Student *s, double cu)
{
    s->medie += cu;
    if (s->medie > 10.0) {
        s->medie = 10.0;
    }
}

int main(void)
{
    struct Student grupa[] = {
        {"Elena Rusu", 417, 9.25},
        {"Mihai Ciobanu", 417, 8.40},
        {"Ioana Lungu", 417, 9.80},
    };
    size_t i, n = sizeof grupa / sizeof grupa[0];
    Punct a = punct(0, 0), b = punct(3, 4);
    Punct c = a; /* structurile se copiaza prin atribuire, tablourile nu */

    printf("Studentii grupei (sizeof(struct Student) = %u):\n", (unsigned)sizeof(struct Student));
    for (i = 0; i < n; i++) {
        afiseazaStudent(&grupa[i]);
    }
    maresteMedia(&grupa[1], 0.5);
    printf("Dupa marire:\n");
    afiseazaStudent(&grupa[1]);

    c.x = 1;
    printf("\ndistanta(A, B) = %.1f; a.x = %.0f, c.x = %.0f (c este o copie)\n", distanta(a, b), a.x, c.x);
    return 0;
}
