import { Pipe, PipeTransform } from '@angular/core';

@Pipe({ name: 'trans', standalone: false, pure: false })
export class TransPipe implements PipeTransform {
  transform(key: string): string {
    return key;
  }
}
