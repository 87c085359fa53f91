/* p1_paranteze.c - grupa QZ-417, lucrarea 1 (Andrei Munteanu)
   O stiva de caractere implementata cu un tablou, folosita pentru a verifica
   daca parantezele unei expresii sunt echilibrate. */
#include <stdio.h>

#define CAPACITATE 64

typedef struct {
    char elemente[CAPACITATE];
    int varf; /* numarul de elemente din stiva */
} Stiva;

static void initializeaza(Stiva *s) { s->varf = 0; }
static int goala(const Stiva *s) { return s->varf == 0; }

static int pune(Stiva *s, char c)
{
    if (s->varf == CAPACITATE) {
        return 0; /* stiva plina: apelantul trebuie sa verifice */
    }
    s->elemente[s->varf++] = c;
    return 1;
}

static char scoate(Stiva *s) { return s->elemente[--s->varf]; }

static int pereche(char deschis, char inchis)
{
    return (deschis == '(' && inchis == ')') || (deschis == '[' && inchis == ']') ||
           (deschis == '{' && inchis == '}');
}

/* Intoarce -1 daca expresia este echilibrata, altfel pozitia primei greseli. */
static int verifica(const char *expr)
{
    Stiva s;
    int i;
    initializeaza(&s);
    for (i = 0; expr[i] != '\0'; i++) {
        char c = expr[i];
        if (c == '(' || c == '[' || c == '{') {
            if (!pune(&s, c)) {
                return i;
            }
        } else if (c == ')' || c == ']' || c == '}') {
            if (goala(&s) || !pereche(scoate(&s), c)) {
                return i;
            }
        }
    }
    return goala(&s) ? -1 : i;
}

int main(void)
{
    const char *expresii[] = {
        "a[i] = (b + c) * {d - e}",
        "if (v[(i + 1)] > 0) { x = f(y); }",
        "(a + b]",
        "((x)",
        "}{",
    };
    size_t k;
    for (k = 0; k < sizeof expresii / sizeof expresii[0]; k++) {
        int poz = verifica(expresii[k]);
        if (poz < 0) {
            printf("%-36s echilibrata\n", expresii[k]);
        } else {
            printf("%-36s greseala la pozitia %d\n", expresii[k], poz);
        }
    }
    return 0;
}
