/* ex14_malloc.c - memorie dinamica in C: malloc, calloc, realloc, free */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(void)
{
    size_t capacitate = 2, n = 0, i;
    int *v = malloc(capacitate * sizeof *v); /* in C nu e nevoie de conversie de la void* */
    int *zero;
    char *copie;
    const char *sursa = "sir copiat in heap";

    if (v == NULL) {
        fprintf(stderr, "memorie insuficienta\n");
        return 1;
    }
    for (i = 1; i <= 10; i++) {
        if (n == capacitate) {
            /* realloc poate muta blocul: rezultatul intai intr-un pointer separat */
            int *nou = realloc(v, 2 * capacitate * sizeof *v);
            if (nou == NULL) {
                free(v);
                return 1;
            }
            v = nou;
            capacitate *= 2;
            printf("  realloc: capacitatea creste la %u\n", (unsigned)capacitate);
        }
        v[n++] = (int)(i * i);
    }
    printf("Patratele: ");
    for (i = 0; i < n; i++) {
        printf("%d ", v[i]);
    }
    printf("\n");
    free(v);
    v = NULL; /* evita folosirea dupa eliberare */

    zero = calloc(5, sizeof *zero); /* calloc pune zero in toti octetii */
    if (zero != NULL) {
        printf("calloc: %d %d %d %d %d\n", zero[0], zero[1], zero[2], zero[3], zero[4]);
        free(zero);
    }

    copie = malloc(strlen(sursa) + 1); /* +1 pentru terminatorul '\0' */
    if (copie != NULL) {
        strcpy(copie, sursa);
        printf("%s (%u octeti alocati)\n", copie, (unsigned)(strlen(sursa) + 1));
        free(copie);
    }
    printf("Fiecare malloc are exact un free.\n");
    return 0;
}
