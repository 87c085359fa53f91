/* p4_frecvente.c - grupa QZ-417, lucrarea 4 (Ioana Lungu)
   Frecventa literelor dintr-un text, desenata ca histograma din stelute. */
#include <ctype.h>
#include <stdio.h>

static const char TEXT[] =
    "Limbajul C a fost creat de Dennis Ritchie la inceputul anilor saptezeci, "
    "pentru a rescrie sistemul de operare Unix. Limbajul C++ a pornit de la el, "
    "cand Bjarne Stroustrup i-a adaugat clase, apoi sabloane si exceptii.";

int main(void)
{
    int frecventa[26] = {0};
    int total = 0, maxim = 0, i, j;
    const char *p;

    for (p = TEXT; *p != '\0'; p++) {
        if (isalpha((unsigned char)*p)) {
            frecventa[tolower((unsigned char)*p) - 'a']++;
            total++;
        }
    }
    for (i = 0; i < 26; i++) {
        if (frecventa[i] > maxim) {
            maxim = frecventa[i];
        }
    }
    printf("%d litere; fiecare '*' inseamna o aparitie.\n\n", total);
    for (i = 0; i < 26; i++) {
        if (frecventa[i] == 0) {
            continue;
        }
        printf("  %c %3d |", 'a' + i, frecventa[i]);
        for (j = 0; j < frecventa[i]; j++) {
            putchar('*');
        }
        if (frecventa[i] == maxim) {
            printf("  <- cea mai frecventa");
        }
        putchar('\n');
    }
    return 0;
}
