// Route names of one flow step. Only the sign-in reads nextComponent; errorComponent serves the
// stored-token check of the mobile build.
export class Steps {
  constructor(
    public currentComponent: string | null = null,
    public nextComponent: string | null = null,
    public errorComponent: string | null = null,
  ) {}
}
