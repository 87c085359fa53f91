/* ex22_erori.c - tratarea erorilor in C: coduri de retur si errno */
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Conventie: 0 inseamna succes, altceva un cod de eroare; rezultatul printr-un pointer. */
enum { OK = 0, EROARE_GOL = 1, EROARE_TEXT = 2, EROARE_DOMENIU = 3 };

static int citesteIntreg(const char *text, int *rezultat)
{
    char *sfarsit;
    long valoare;

    if (*text == '\0') {
        return EROARE_GOL;
    }
    errno = 0;
    valoare = strtol(text, &sfarsit, 10);
    if (*sfarsit != '\0') {
        return EROARE_TEXT;
    }
    if (errno == ERANGE || valoare < INT_MIN || valoare > INT_MAX) {
        return EROARE_DOMENIU;
    }
    *rezultat = (int)valoare;
    return OK;
}

static const char *mesaj(int cod)
{
    static const char *const mesaje[] = {"ok", "text gol", "nu este un numar", "numar prea mare"};
    return mesaje[cod];
}

int main(void)
{
    const char *intrari[] = {"417", "", "12abc", "99999999999999999999", "-8"};
    size_t i;
    FILE *f;

    for (i = 0; i < sizeof intrari / sizeof intrari[0]; i++) {
        int n = 0;
        int cod = citesteIntreg(intrari[i], &n);
        if (cod == OK) {
            printf("  \"%s\" -> %d\n", intrari[i], n);
        } else {
            printf("  \"%s\" -> eroare %d: %s\n", intrari[i], cod, mesaj(cod));
        }
    }

    f = fopen("fisier_care_nu_exista.txt", "r");
    if (f == NULL) {
        /* biblioteca standard pune cauza in errno */
        printf("\nfopen a esuat: %s (errno = %d)\n", strerror(errno), errno);
    } else {
        fclose(f);
    }
    printf("Fiecare apel trebuie verificat de mana; o eroare ignorata trece neobservata.\n");
    return 0;
}
