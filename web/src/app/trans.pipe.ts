import { Pipe, PipeTransform, inject } from '@angular/core';

import { StoredService } from './services/stored.service';

const PLACEHOLDER = '{{param1}}';

// Impure so that a language change shows at once in every visible text. Only the first
// "{{param1}}" is filled, as plain text, so a name that itself holds the placeholder is not
// expanded again.
@Pipe({ name: 'trans', standalone: false, pure: false })
export class TransPipe implements PipeTransform {
  private readonly stored = inject(StoredService);

  transform(value: string, ...args: unknown[]): string {
    const text = this.stored.getTrans(value);
    if (args.length !== 1) return text;
    const param = (args[0] as { param1?: unknown } | null | undefined)?.param1;
    const index = text.indexOf(PLACEHOLDER);
    if (index < 0) return text;
    return text.slice(0, index) + String(param ?? '') + text.slice(index + PLACEHOLDER.length);
  }
}
