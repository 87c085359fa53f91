/* ex17_forme.c - "polimorfism" in C: o structura cu pointeri la functii */
#include <stdio.h>

struct Forma;

struct FormaOperatii { /* tabela scrisa de mana; C++ o construieste singur (vtable) */
    const char *nume;
    double (*arie)(const struct Forma *f);
};

struct Forma {
    const struct FormaOperatii *op;
    double a, b;
};

static double arieCerc(const struct Forma *f) { return 3.14159265 * f->a * f->a; }
static double arieDreptunghi(const struct Forma *f) { return f->a * f->b; }

static const struct FormaOperatii CERC = {"cerc", arieCerc};
static const struct FormaOperatii DREPTUNGHI = {"dreptunghi", arieDreptunghi};

static void descrie(const struct Forma *f)
{
    printf("  %s cu aria %g\n", f->op->nume, f->op->arie(f));
}

int main(void)
{
    struct Forma forme[] = {
        {&CERC, 1.0, 0.0},
        {&DREPTUNGHI, 2.0, 3.0},
        {&DREPTUNGHI, 4.0, 4.0},
    };
    size_t i;
    double total = 0;

    printf("Acelasi apel, comportament diferit (prin pointeri la functii):\n");
    for (i = 0; i < sizeof forme / sizeof forme[0]; i++) {
        descrie(&forme[i]);
        total += forme[i].op->arie(&forme[i]);
    }
    printf("Aria totala: %g\n", total);
    return 0;
}
