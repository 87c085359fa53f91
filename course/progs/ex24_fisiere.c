/* ex24_fisiere.c - fisiere in C: fopen, fgets, fprintf, fscanf, fclose */
#include <stdio.h>
#include <string.h>

int main(void)
{
    const char *numeSursa = "ex24_fisiere.c"; /* programul ruleaza in dosarul exemplelor */
    char linie[256];
    int linii = 0, caractere = 0, i, n, suma = 0;
    FILE *f = fopen(numeSursa, "r");
    FILE *tmp;

    if (f == NULL) {
        perror(numeSursa); /* mesajul sistemului, de exemplu "No such file or directory" */
    } else {
        while (fgets(linie, sizeof linie, f) != NULL) {
            linii++;
            caractere += (int)strlen(linie);
            if (linii <= 3) {
                printf("  %d| %s", linii, linie);
            }
        }
        fclose(f);
        printf("Sursa %s are %d linii si %d caractere.\n\n", numeSursa, linii, caractere);
    }

    tmp = tmpfile(); /* fisier temporar, sters automat la inchidere */
    if (tmp == NULL) {
        perror("tmpfile");
        return 1;
    }
    for (i = 1; i <= 5; i++) {
        fprintf(tmp, "%d\n", i * 10);
    }
    rewind(tmp); /* inapoi la inceput pentru citire */
    while (fscanf(tmp, "%d", &n) == 1) {
        suma += n;
    }
    fclose(tmp);
    printf("Am scris 5 numere intr-un fisier temporar si le-am citit inapoi: suma = %d\n", suma);
    return 0;
}
