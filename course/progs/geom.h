/* geom.h - un punct in plan si cateva operatii, folosite de ex11_structuri.c */
#ifndef GEOM_H
#define GEOM_H

#include <math.h>

typedef struct {
    double x;
    double y;
} Punct;

/* static inline: fiecare fisier care include antetul primeste propria copie */
static inline Punct punct(double x, double y)
{
    Punct p;
    p.x = x;
    p.y = y;
    return p;
}

static inline double distanta(Punct a, Punct b)
{
    return sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

#endif /* GEOM_H */
