import { TestBed } from '@angular/core/testing';
import { MAT_DIALOG_DATA, MatDialogRef } from '@angular/material/dialog';

import { DialogComponent } from './dialog.component';

describe('DialogComponent', () => {
  const cases = [
    { type: 1, buttons: ['Ok'], closes: ['Return'] },
    { type: 2, buttons: ['Yes', 'No'], closes: ['Yes', 'No'] },
    { type: 0, buttons: ['Ok'], closes: ['Return'] },
  ];
  for (const c of cases) {
    it(`type ${c.type} offers ${c.buttons.join(' and ')}`, async () => {
      const closed: string[] = [];
      await TestBed.configureTestingModule({
        declarations: [DialogComponent],
        providers: [
          { provide: MAT_DIALOG_DATA, useValue: { type: c.type, title: 'Sorry :(', message: 'Bad.' } },
          { provide: MatDialogRef, useValue: { close: (value: string) => closed.push(value) } },
        ],
      }).compileComponents();
      const fixture = TestBed.createComponent(DialogComponent);
      fixture.detectChanges();
      const host: HTMLElement = fixture.nativeElement;
      expect(host.querySelector('.ios-alert-icon.error')!.textContent).toBe('✖');
      expect(host.querySelector('h3')!.textContent).toBe('Sorry :(');
      expect(host.querySelector('p')!.textContent).toBe(' Bad. ');
      const buttons = Array.from(host.querySelectorAll<HTMLButtonElement>('button'));
      expect(buttons.map((b) => b.textContent!.trim())).toEqual(c.buttons);
      buttons.forEach((b) => b.click());
      expect(closed).toEqual(c.closes);
    });
  }
});
